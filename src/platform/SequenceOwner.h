#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scheduler.h"
#include "platform/Sequence.h"

namespace platform {

// Anything that starts timed sequences: a manager or a scene object. Destroying the owner stops
// everything it started.
class SequenceOwner {
public:
    explicit SequenceOwner(Scheduler& scheduler) : scheduler(&scheduler) {}
    virtual ~SequenceOwner();
    SequenceOwner(const SequenceOwner&) = delete;
    SequenceOwner& operator=(const SequenceOwner&) = delete;

    // Runs the sequence at once up to its first wait. An owner that cannot run sequences now (an
    // inactive object) refuses it with a log line.
    SequenceId StartSequence(Sequence sequence, std::string name = {});
    bool IsRunning(SequenceId id) const { return scheduler->IsRunning(id); }
    bool IsRunning(std::string_view name) const;
    void StopSequence(SequenceId id);
    // A sequence of this owner waiting a frame waits again as one started now would: it resumes
    // in the next frame, after every wait begun before now. False (and nothing changes) when it
    // is not running or not waiting a frame.
    bool RestartFrameWait(SequenceId id);
    void StopSequence(std::string_view name);
    // Also safe from inside one of the owner's own sequences: that one ends at its next wait.
    void StopAllSequences();

    // Calls `call` after `delaySeconds` of game time, under a name; delayed calls are not
    // sequences, so StopAllSequences leaves them alone.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    Scheduler& GetScheduler() const { return *scheduler; }

protected:
    virtual bool CanStartSequences() const { return true; }
    virtual std::string_view OwnerName() const { return "manager"; }

private:
    friend class Scheduler;
    template <typename Pred>
    void StopWhere(Pred pred);

    Scheduler* scheduler;
    std::vector<std::uint32_t> tasks;
};

}  // namespace platform
