/*
 * Follows pieces through their life on the board: lent by the pool, falling or held, destroyed,
 * and given back or freed. Much of it is about BallHandle, which must give null once its piece has
 * been returned or destroyed, even when the same object is in use again. The timed tests step the
 * scene to just before and just after a moment, so delays are checked from both sides. The last
 * two tests do the same for the spark burst and the eye blink.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "board/BallDestroyEffect.h"
#include "board/BoardFixture.h"
#include "board/BoardLayout.h"
#include "board/EyeBlink.h"

namespace {

using Kind = DataMaster::BallType;

class BallLifeTest : public BoardFixture {
protected:
    // Resolves every handle before comparing. A stale handle gives null and matches no piece, so a
    // returned piece counts as gone even if its entry were still in the list.
    bool OnBoard(const Ball& ball) const {
        return std::any_of(master->ballList.begin(), master->ballList.end(),
                           [&](const BallHandle& handle) { return handle.Get() == &ball; });
    }
};

// The picture is swapped for the destroy effect at once, but the piece stays active, listed and
// reachable by its handle until the effect is over. The steps are 27 and 6 frames, so the checks
// fall at 0.45 and 0.55 seconds.
TEST_F(BallLifeTest, ADestroyedPieceGoesBackToThePoolHalfASecondLater) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Green, 5);
    const BallHandle handle = ball.Handle();

    ball.DestroyBall();
    EXPECT_FALSE(ball.spriteBall->GetNode().ActiveSelf());
    EXPECT_TRUE(ball.objDestroyBall->ActiveSelf());
    StepSeconds(0.45f);
    EXPECT_TRUE(ball.GetNode().ActiveSelf());
    EXPECT_TRUE(OnBoard(ball));
    EXPECT_EQ(handle.Get(), &ball);

    StepSeconds(0.1f);
    EXPECT_FALSE(ball.GetNode().ActiveSelf());
    EXPECT_TRUE(InPool(ball));
    EXPECT_FALSE(OnBoard(ball));
    EXPECT_EQ(handle.Get(), nullptr);
}

// A full second is twice the usual delay, so a return that had been started would have shown by
// then.
TEST_F(BallLifeTest, DestroyingAnInactivePieceDoesNothing) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Green, 5);
    ball.GetNode().SetActive(false);
    ball.DestroyBall();
    StepSeconds(1.0f);
    EXPECT_FALSE(InPool(ball));
    EXPECT_TRUE(OnBoard(ball));
}

TEST_F(BallLifeTest, AHandleStaysStaleWhenItsPieceIsLentOutAgain) {
    Ball& ball = Pop();
    const BallHandle old = ball.Handle();
    master->ReturnBall(&ball);
    EXPECT_EQ(old.Get(), nullptr);

    Ball& again = Pop();
    // Stops the test if another object came back, since the checks below only mean something for
    // the same piece lent twice.
    ASSERT_EQ(&again, &ball);  // the pool lends the last one given back first
    const BallHandle fresh = again.Handle();
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), &ball);
    // Both handles point at the same object, so it is the id that tells one lending from the next.
    EXPECT_FALSE(old == fresh);
    EXPECT_NE(old.Id(), fresh.Id());
    // Handles taken during one lending are equal, which lets code find a piece in a list by its
    // handle.
    EXPECT_EQ(fresh, again.Handle());
    EXPECT_EQ(BallHandle().Get(), nullptr);
}

TEST_F(BallLifeTest, ACloudHandleGoesStaleWhenTheCloudIsDestroyed) {
    // Clouds are made by objCloud under the pool's node and not popped, so the test has to put the
    // handle on the list itself.
    platform::Node& cloudNode = master->objCloud(master->ballPool->GetNode());
    Ball& cloud = *cloudNode.GetComponent<Ball>();
    cloud.InitCloud(2);
    cloud.SetLocalPosition({0.325f, -0.325f});
    const BallHandle handle = cloud.Handle();
    master->ballList.push_back(handle);
    StepSeconds(0.5f);
    EXPECT_EQ(cloud.BallType(), Kind::Cloud);
    EXPECT_EQ(cloud.GetBallSprite(), R().cloudSprites[0]);
    EXPECT_NEAR(cloud.LocalPosition().y, -0.325f, 1e-4f);  // clouds hang where they are put

    cloudNode.Destroy();
    // The object still exists until the frame ends, but its handle must already give null.
    EXPECT_EQ(handle.Get(), nullptr);
    StepSeconds(0.1f);  // the object is freed at the end of the frame
    // Now the memory is gone, so the handle has to answer without touching the piece. The cloud
    // reference must not be used from here on.
    EXPECT_EQ(handle.Get(), nullptr);
    // The list keeps the dead entry, so whoever walks it has to expect null.
    EXPECT_EQ(master->ballList.front().Get(), nullptr);
}

TEST_F(BallLifeTest, HeldPiecesStayAndFreedOnesFall) {
    struct Row {
        const char* name;
        std::function<void(Ball&)> setUp;
        bool falls;
    };
    const Row rows[] = {
        {"colour ball", [](Ball& b) { b.InitBall(Kind::Blue, 1); }, true},
        {"key box", [](Ball& b) { b.InitColorKeyBoxBall(3); }, false},
        {"breakable wall", [](Ball& b) { b.InitBreakableWallBall(2, 0); }, false},
        {"web ball", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddWeb(1); }, false},
        {"web ball freed", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddWeb(1); b.Damage(1); }, true},
        {"unlocked", [](Ball& b) { b.InitLink(); b.SetLockPosition(true); b.SetLockPosition(false); }, true},
    };
    // Pieces stand 0.8 apart and are 0.72 wide, so they fall side by side without touching. Six of
    // them reach from -2.0 to 2.0.
    float x = -2.0f;
    std::vector<Ball*> balls;
    for (const Row& row : rows) {
        Ball& ball = Pop();
        row.setUp(ball);
        ball.SetLocalPosition({x, 2.0f});
        x += 0.8f;
        balls.push_back(&ball);
    }
    // All pieces share this one second; a free one drops from 2.0 to below 0 in that time.
    StepSeconds(1.0f);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const float y = balls[i]->LocalPosition().y;
        if (rows[i].falls) {
            EXPECT_LT(y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(y, 2.0f);
        }
    }
}

TEST_F(BallLifeTest, AFrozenXKeepsItsColumnUntilFreed) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Yellow, 1);
    ball.SetLocalPosition({0.5f, 0.0f});
    ball.SetFreezePosX(true);
    // Unhindered, this speed would carry the ball 0.9 to the side in 0.3 seconds. Only x is
    // frozen, so the ball still falls.
    physics->SetVelocity(Body(ball), {3.0f, 0.0f});
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ball.LocalPosition().x, 0.5f);
    EXPECT_LT(ball.LocalPosition().y, 0.0f);
    ball.SetFreezePosX(false);
    physics->SetVelocity(Body(ball), {3.0f, 0.0f});
    StepSeconds(0.1f);
    EXPECT_GT(ball.LocalPosition().x, 0.5f);
}

// Hidden pieces are still simulated, so they need a floor of their own under the visible one to
// keep them from falling on for ever.
TEST_F(BallLifeTest, PiecesAtTheHidingPlaceStayBelowTheFloor) {
    std::vector<Ball*> hidden;
    for (int i = 0; i < 5; ++i) {
        Ball& ball = Pop();
        ball.InitBall(Kind::White, i + 1);
        ball.SetLocalPosition(BoardLayout::hidingPlace);
        hidden.push_back(&ball);
    }
    StepSeconds(2.0f);
    for (const Ball* ball : hidden) {
        // The radius of 0.36 is taken off so that the whole ball, not just its centre, is below
        // the floor.
        EXPECT_LT(ball->LocalPosition().y, BoardLayout::floorTop - 0.36f);
        EXPECT_GT(ball->LocalPosition().y, BoardLayout::binFloorTop);
        // Out of the camera's view.
        const platform::Vec2 top = ball->LocalPosition() + platform::Vec2{0.0f, 0.36f};
        EXPECT_LT(scene.MainCamera().WorldToViewportPoint(top).y, 0.0f);
    }
    // A hidden piece is not spent: moved back above the floor, it drops and comes to rest on it.
    hidden[0]->SetLocalPosition({0.0f, 2.35f});
    StepSeconds(1.5f);
    EXPECT_NEAR(hidden[0]->LocalPosition().y, -3.6f, 0.02f);
}

TEST_F(BallLifeTest, TheSparkBurstTakesTheColourAndGoesBack) {
    platform::Node* node = master->sparkPool->Pop();
    ASSERT_NE(node, nullptr);
    auto& effect = *node->GetComponent<BallDestroyEffect>();
    // Set before the start, so that the effect runs for 0.3 seconds: still shown after 0.2 and
    // gone after 0.4.
    effect.time = 0.3f;
    effect.StartDestroyEffect(master->sparkPool, Kind::Purple);
    EXPECT_EQ(effect.particleRenderer->sprite, R().ballParticleMaterials[3]);
    EXPECT_EQ(effect.particleRenderer2->sprite, R().ballParticle2Materials[3]);
    StepSeconds(0.2f);
    EXPECT_TRUE(node->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(master->sparkPool->stackPool.back(), node);
}

TEST_F(BallLifeTest, TheEyeBlinkStopsWhenTheEyeIsGone) {
    platform::Node& face = scene.Root().AddChild("Face");
    auto& blink = face.AddComponent<EyeBlink>();
    // The blink works on an eye assigned from outside, which may be destroyed before the face is.
    blink.objEye = &face.AddChild("Eye");
    blink.StartBlink();
    EXPECT_TRUE(face.IsRunning("BlinkEye"));
    // Lets the blink run for a while first, so the eye vanishes in the middle of its loop.
    StepSeconds(2.0f);
    blink.objEye->Destroy();
    StepSeconds(1.0f);
    EXPECT_FALSE(face.IsRunning("BlinkEye"));
}

}  // namespace
