#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace platform {

// A frame animation of its object, played by state name. A state has a length in seconds, loops or
// holds its last pose, and poses the object from the time within it (0 to 1). The animator runs on
// the scene's frames while it is enabled and its object is active; a disabled animator keeps the
// state it was asked to play but does not advance it.
class FrameAnimator final : public Component {
public:
    using Pose = std::function<void(Node& node, float timeInState)>;

    void AddState(std::string name, float lengthSeconds, bool loop, Pose pose);
    // Unknown states are refused with a log line. Only layer 0 exists.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    const std::string& CurrentStateName() const { return current; }
    // Grows past 1 while a looping state repeats.
    float NormalizedTime() const { return normalizedTime; }
    float StateLength(std::string_view state) const;

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    struct State {
        float length = 1.0f;
        bool loop = false;
        Pose pose;
    };
    void Apply();
    void Resume();
    Sequence Run();

    std::map<std::string, State, std::less<>> states;
    std::string current;
    float normalizedTime = 0.0f;
    bool enabled = true;
};

}  // namespace platform
