// The sequences of one component, kept apart from those of its object and its other components.
#include "platform/Behaviour.h"

#include "platform/Node.h"

namespace platform {

class Behaviour::Owner final : public SequenceOwner {
public:
    explicit Owner(const Behaviour& behaviour)
        : SequenceOwner(behaviour.GetNode().Context().scheduler), behaviour(behaviour) {}

protected:
    bool CanStartSequences() const override { return behaviour.GetNode().ActiveInHierarchy(); }
    std::string_view OwnerName() const override { return behaviour.GetNode().Name(); }

private:
    const Behaviour& behaviour;
};

// Made on first use: a component gets its object only after it is constructed.
Behaviour::Owner& Behaviour::Sequences() {
    if (!owner) owner = std::make_unique<Owner>(*this);
    return *owner;
}

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

SequenceId Behaviour::StartSequence(Sequence sequence, std::string name) {
    return Sequences().StartSequence(std::move(sequence), std::move(name));
}

bool Behaviour::IsRunning(std::string_view name) const { return owner && owner->IsRunning(name); }

void Behaviour::StopSequence(std::string_view name) {
    if (owner) owner->StopSequence(name);
}

bool Behaviour::RestartFrameWait(SequenceId id) { return owner && owner->RestartFrameWait(id); }

void Behaviour::StopAllSequences() {
    if (owner) owner->StopAllSequences();
}

void Behaviour::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) StopAllSequences();
}

}  // namespace platform
