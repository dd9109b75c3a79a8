#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace platform {

// Named timed poses of an object, the common ground of the frame animator and the skeletal
// stand-in: a state has a length in seconds, loops or holds its last pose, and poses the object from
// the time within it (0 to 1). It advances one frame of game time per frame while it is enabled and
// its object is active. Events fire as the time within a state passes their point; a looping state
// fires them again on every round.
class PoseAnimation : public Behaviour {
public:
    using Pose = std::function<void(Node& node, float timeInState)>;

    void AddState(std::string name, float lengthSeconds, bool loop, Pose pose);
    // At a time within the state from 0 to 1; one at 1 fires when a held state reaches its end.
    void AddEvent(std::string_view state, float normalizedTime, std::function<void()> event);

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    bool HasState(std::string_view state) const { return states.find(state) != states.end(); }
    float StateLength(std::string_view state) const;

protected:
    // Plays the state from a normalized time; the caller has checked that it exists.
    void Start(std::string_view state, float normalizedTime);
    // The same, enabling the animation first: its run starts once, where enabling and then playing
    // would start the held state's run and replace it at once.
    void StartEnabled(std::string_view state, float normalizedTime);
    // Start, for a state that is playing now: its run goes on, waiting again as a new one would,
    // so the poses and the frames they change in are those of a fresh start.
    void Restart(std::string_view state, float normalizedTime);
    // Leaves the pose where it is and plays nothing.
    void Stop();
    const std::string& Current() const { return current; }
    // Grows past 1 while a looping state repeats.
    float Time() const;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    struct Event {
        float at;
        std::function<void()> fire;
    };
    struct State {
        float length = 1.0f;
        bool loop = false;
        Pose pose;
        std::vector<Event> events;
    };
    void Apply();
    void Resume();
    // The events of the current state whose points lie in (from, to] of its running time.
    void FireEvents(float from, float to);
    Sequence Run();

    std::map<std::string, State, std::less<>> states;
    std::string current;
    // Counted in whole ticks from where the state was started, so a time lands on its frame exactly.
    float startTime = 0.0f;
    Ticks elapsed = 0;
    bool enabled = true;
    SequenceId run;
};

}  // namespace platform
