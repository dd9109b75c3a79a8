#pragma once

#include <vector>

#include "board/BallHandle.h"
#include "platform/Component.h"

class Ball;

namespace platform {
class PhysicsBody;
struct PhysicsContact;
}  // namespace platform

// The blast area of one bomb kind: a trigger over the board that gathers the live pieces it
// touches while it is placed on a bomb. A blast reads the list at the moment it runs, so what
// the player saw glowing is what goes.
class Bomb final : public platform::Component {
public:
    // The live pieces touching the area, in order of first contact, each once.
    std::vector<BallHandle> bombAreaBalls;
    // The piece of the last trigger contact.
    BallHandle ball;
    // The bomb the area was last placed on.
    BallHandle syncBomb;
    // The listed pieces glow for the current selection.
    bool isShowBombArea = false;

    // Wired when the area is built: the trigger's body, moved onto the bomb.
    platform::PhysicsBody* rigid = nullptr;

    // Places the area on a bomb with an empty list; it gathers from the next physics step on.
    void InitBomb(Ball* bomb);
    // Lists and glows one more piece (bombs and clouds keep their own looks).
    void AddBombArea(Ball* piece);
    void ShowBombArea();
    void HideBombArea();
    // Takes the area off the board.
    void ClearBallList();
    std::vector<Ball*> GetBombAreaBalls() const;
    int GetBombAreaBallsCount() const;
    Ball* GetSyncBall() const { return syncBomb.Get(); }

    // The trigger's reports; only pieces on the ball layer count.
    void OnTriggerEnter(const platform::PhysicsContact& contact);
    void OnTriggerExit(const platform::PhysicsContact& contact);

private:
    bool Contains(const Ball* piece) const;
};
