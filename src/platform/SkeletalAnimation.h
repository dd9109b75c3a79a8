#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PoseAnimation.h"

namespace platform {

// Stands in for a skeletal character animation: its animations are timed poses of the object
// (a jump, a wave), played by name. Setting a name plays it from its start; setting the empty name
// stops it. `onComplete` runs each time an animation reaches its end, on every round of a loop.
class SkeletalAnimation final : public PoseAnimation {
public:
    void AddAnimation(std::string name, float lengthSeconds, bool loop, Pose pose);

    // An unknown name is refused with a log line and the animation playing goes on.
    void SetAnimationName(std::string_view name);
    const std::string& AnimationName() const { return Current(); }

    std::vector<std::function<void(const std::string& animation)>> onComplete;
};

}  // namespace platform
