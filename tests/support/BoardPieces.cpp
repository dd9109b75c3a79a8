/*
 * Takes a piece from the pool, lets the caller dress it, then files its handle in the master's
 * lists by the state the dressing left. That is why dress runs first: a kind or cover given later
 * would not be reflected in the lists.
 */
#include "support/BoardPieces.h"

#include <stdexcept>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "platform/Node.h"

namespace testing_support {

namespace {
constexpr int lastJellyLayer = 2;
}  // namespace

Ball& PlacePiece(GameMaster& master, platform::Vec2 place, const std::function<void(Ball&)>& dress) {
    platform::Node* node = master.ballPool != nullptr ? master.ballPool->Pop() : nullptr;
    // The test framework reports the throw as the test's failure.
    if (node == nullptr || node->GetComponent<Ball>() == nullptr) throw std::runtime_error("the ball pool has no piece left to place");
    Ball& ball = *node->GetComponent<Ball>();
    dress(ball);
    ball.SetLocalPosition(place);
    const BallHandle handle = ball.Handle();
    master.ballList.push_back(handle);
    if (ball.BallType() == DataMaster::BallType::Rock) master.rockList.push_back(handle);
    if (ball.isIceBall) master.iceList.push_back(handle);
    // A colour piece joins at most one of these three lists: a frog with 1 hit point is filed as a
    // frog, not as jelly.
    if (DataMaster::IsColor(ball.BallType())) {
        if (ball.isCoverFrog) {
            master.frogList.push_back(handle);
        } else if (ball.isCoverWeb) {
            master.webList.push_back(handle);
        } else if (ball.Hp() >= 1 && ball.Hp() <= lastJellyLayer) {
            master.jellyList.push_back(handle);
        }
    }
    return ball;
}

}  // namespace testing_support
