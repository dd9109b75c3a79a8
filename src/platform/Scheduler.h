#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Sequence.h"

namespace platform {

class SequenceOwner;

// Names one started sequence or delayed call; stays valid (and answers "not running") after it ends.
struct SequenceId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;
};

// Runs every timed sequence of a scene. The frame loop calls RunFixedStep after each physics step
// and RunFrame once per frame; sequences that wake in the same call resume in the order in which
// they began to wait.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void RunFixedStep();
    void RunFrame();

    std::size_t LiveCount() const { return tasks.size() - freeSlots.size(); }
    const Clock& GetClock() const { return clock; }

private:
    friend class SequenceOwner;
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct WaitFrame;
    friend struct WaitFixedStep;

    enum class State : std::uint8_t { Free, Running, Waiting, Done };

    // What a resumption and the next wait read comes first, on one cache line of its own: an idle
    // sequence resumed once a frame then costs one line of the task, not three.
    struct alignas(64) Task {
        State state = State::Free;
        bool stopRequested = false;
        bool isCall = false;
        bool waitsFrame = false;
        int depth = 0;
        std::uint64_t waitOrder = 0;
        Sequence::Handle root;
        Sequence::Handle leaf;
        std::uint64_t serial = 0;
        SequenceOwner* owner = nullptr;
        std::size_t ownerIndex = 0;
        std::string name;
        std::function<void()> call;
    };

    struct Wake {
        Ticks due;
        std::uint64_t order;
        std::uint32_t slot;
        bool operator>(const Wake& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };
    // Frame and fixed-step waits, kept in the order they began: `since` is the frame (or fixed
    // step) in which the wait began, so a wait never resumes in the same one.
    struct Pending {
        std::uint64_t order;
        std::uint32_t slot;
        std::int64_t since;
    };
    using WakeHeap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

    SequenceId Start(SequenceOwner& owner, Sequence sequence, std::string name);
    SequenceId StartCall(SequenceOwner& owner, std::string name, Ticks delay, std::function<void()> call);
    bool IsRunning(SequenceId id) const;
    void Stop(std::uint32_t slot);
    bool RestartFrameWait(SequenceId id);

    void WaitGame(std::uint32_t slot, Sequence::Handle leaf, Ticks delay);
    void WaitReal(std::uint32_t slot, Sequence::Handle leaf, Ticks delay);
    void WaitNextFrame(std::uint32_t slot, Sequence::Handle leaf);
    void WaitNextFixedStep(std::uint32_t slot, Sequence::Handle leaf);
    std::uint64_t BeginWait(std::uint32_t slot, Sequence::Handle leaf);

    std::uint32_t Allocate(SequenceOwner& owner, std::string name);
    void Run(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    // `due` must be sorted by order.
    void ResumeInOrder(std::vector<Wake>& due);
    void TakeDue(std::vector<Pending>& waits, std::int64_t now, std::vector<Wake>& due);

    const Clock& clock;
    std::deque<Task> tasks;
    std::vector<std::uint32_t> freeSlots;
    WakeHeap gameWaits;
    WakeHeap realWaits;
    std::vector<Pending> frameWaits;
    std::vector<Pending> fixedWaits;
    std::vector<Wake> dueScratch;
    std::vector<Pending> pendingScratch;
    std::uint64_t nextOrder = 1;
    std::uint64_t nextSerial = 1;
    std::int64_t fixedStepCount = 0;
};

}  // namespace platform
