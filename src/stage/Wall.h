#pragma once

#include "platform/Component.h"

namespace platform {
class Node;
}

// A fixed wall piece that the balls settle around. It shows one of three pictures, picked by the
// kind digit of the stage's wall code.
class Wall final : public platform::Component {
public:
    platform::Node* objWallBall = nullptr;
    platform::Node* objWallSkull = nullptr;
    platform::Node* objWallGear = nullptr;

    // '2' a skull, '3' a gear, any other character the ball.
    void SetWallType(char index);
};
