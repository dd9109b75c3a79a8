#pragma once

#include "platform/Component.h"

namespace platform {

// A tween of its object, as far as the game switches it: on or off, back to its start, played
// forward. Nothing drives its animation yet, so only these states are kept.
class Tween : public Component {
public:
    bool enabled = true;

    void ResetToBeginning() { playingForward = false; }
    void PlayForward() { playingForward = true; }
    bool IsPlayingForward() const { return playingForward; }

private:
    bool playingForward = false;
};

}  // namespace platform
