#pragma once

#include <string>

#include "board/BallHandle.h"
#include "core/DataMaster.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace platform {
class Image;
class Node;
class TrailRenderer;
class TweenPosition;
class TweenScale;
}  // namespace platform

class Ball;
class GameObjectPool;

// A flying icon of the interface's star pool: a piece's picture that flies from the board to the
// goal slot it counts for, to a target ball, or off to the side, and reports its landing to
// UIManager. Positions are local to the star pool, in canvas pixels.
class ReleaseEffect final : public platform::Behaviour {
public:
    // Wired when the pool's copy is built.
    platform::TweenPosition* tweenPos = nullptr;
    platform::TweenPosition* tweenPosNormal = nullptr;
    platform::TweenScale* tweenScale = nullptr;
    platform::Image* imageBall = nullptr;
    platform::Node* batAnim = nullptr;
    platform::Node* finishEffect = nullptr;
    platform::TrailRenderer* trail = nullptr;

    // Set per flight.
    DataMaster::BallType ballType = DataMaster::BallType::End;
    DataMaster::BombType bombType = DataMaster::BombType::End;
    GameObjectPool* pool = nullptr;
    int ballHp = 0;
    bool isDiffuseEffect = false;
    bool isCoverFrog = false;
    bool isCoverWeb = false;
    bool isBatBox = false;
    bool isGhostBox = false;
    bool isIceBall = false;
    bool isSnowBall = false;
    bool isLockBall = false;
    bool isTimeBomb = false;
    BallHandle targetBall;
    float delay = 0.02f;

    // The one-time set-up, run before the first flight.
    void Init();

    // The kind form: a colour icon off to the side, or the long-link icon to its slot.
    void ShowReleaseEffect(GameObjectPool* fromPool, DataMaster::BallType kind, platform::Vec2 fromPos,
                           platform::Vec2 toPos, bool isGoToLeft);
    // The bomb form: a bomb icon, or for End the boss picture, to a bomb or boss slot.
    void ShowReleaseEffect(GameObjectPool* fromPool, platform::Vec2 fromPos, platform::Vec2 toPos,
                           DataMaster::BombType kind, const std::string& spriteBoss);
    // The ball form: the piece's own icon.
    void ShowReleaseEffect(GameObjectPool* fromPool, const Ball& ball, platform::Vec2 fromPos, platform::Vec2 toPos,
                           bool isGoToLeft, bool isDiffuse, const Ball* target, DataMaster::BombType kind,
                           const std::string& spritePick);

    // Whether the ball form has an icon for the piece; a piece without one takes no flight.
    static bool HasIcon(const Ball& ball);

    void OnFinishedReleaseEffect();
    // In the air or landing: lent by the pool and not yet given back.
    bool IsInFlight() const { return inFlight; }
    // Gives the object back to its pool at once; nothing when it is back already.
    void ReturnToPool();

private:
    // What every form does first: the flags cleared, the icon shown, the trail on.
    void BeginFlight(GameObjectPool* fromPool, DataMaster::BallType kind, DataMaster::BombType bomb);
    void SetBallIcon(const Ball& ball, const std::string& spritePick);
    void Fly(platform::Vec2 fromPos, platform::Vec2 toPos, bool isSideways, bool isGoToLeft, float seconds, float startScale);
    platform::Sequence PlayFinishedReleaseEffect();

    bool started = false;
    bool inFlight = false;
};
