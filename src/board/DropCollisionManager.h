#pragma once

#include "platform/Component.h"
#include "platform/Physics.h"

class Ball;

// The drop sensor along a wall of the board: a trigger strip on the wall's inner face. A drop that
// touches it is reported to the board controller, and so is its leaving; a top wall's are not.
class DropCollisionManager final : public platform::Component {
public:
    // The last drop the sensor saw.
    Ball* ball = nullptr;
    bool isTopWall = false;

    // The trigger handlers of the sensor's body: `contact.other` is the piece that touched it.
    void OnTriggerEnter2D(const platform::PhysicsContact& contact);
    void OnTriggerExit2D(const platform::PhysicsContact& contact);

private:
    // The contact's drop, when it is one this sensor reports.
    Ball* DropOf(const platform::PhysicsContact& contact);
};
