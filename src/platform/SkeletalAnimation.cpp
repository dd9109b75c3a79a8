// The skeletal character stand-in: named animations with an end event.
#include "platform/SkeletalAnimation.h"

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

void SkeletalAnimation::AddAnimation(std::string name, float lengthSeconds, bool loop, Pose pose) {
    const std::string animation = name;
    AddState(std::move(name), lengthSeconds, loop, std::move(pose));
    if (!HasState(animation)) return;
    AddEvent(animation, 1.0f, [this, animation] {
        // A copy: a handler may add handlers or play the next animation.
        const auto handlers = onComplete;
        for (const auto& handler : handlers) {
            if (handler) handler(animation);
        }
    });
}

void SkeletalAnimation::SetAnimationName(std::string_view name) {
    if (name.empty()) {
        Stop();
        return;
    }
    if (!HasState(name)) {
        LogWarning("SkeletalAnimation on " + GetNode().Path() + " has no animation '" + std::string(name) + "'");
        return;
    }
    Start(name, 0.0f);
}

}  // namespace platform
