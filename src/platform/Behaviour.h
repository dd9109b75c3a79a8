#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/SequenceOwner.h"

namespace platform {

// A component that runs timed sequences of its own: they start only while its object is active,
// stop when the object goes inactive or is destroyed, and stopping them leaves the sequences of
// the object's other components alone (a tween keeps running when its effect stops its own).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    SequenceId StartSequence(Sequence sequence, std::string name = {});
    bool IsRunning(std::string_view name) const;
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool RestartFrameWait(SequenceId id);

protected:
    Behaviour();
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    class Owner;
    Owner& Sequences();

    std::unique_ptr<Owner> owner;
};

}  // namespace platform
