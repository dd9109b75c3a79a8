#pragma once

#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Sequence.h"

// Opens and shuts an eye picture at random. The eye must lie in this object's subtree; the loop
// ends once it is no longer there (destroyed or moved away).
class EyeBlink final : public platform::Component {
public:
    platform::Node* objEye = nullptr;

    void StartBlink();

private:
    bool EyeExists() const;
    platform::Sequence BlinkLoop();

    platform::Random random;
};
