/*
 * Covers two kinds of goal piece: clouds, worn down by links and blasts, and drops, collected at
 * the floor. A link first marks the clouds it touches in cloudCheckList and hits them when
 * MatchCheck resolves it. A drop falls under physics until a sensor wall reports contact; a bare
 * one is collected at once, while a covered one waits in seedDropList until a blast takes its last
 * cover. seedBallList holds the drops still in play, resting or falling.
 */
#include <algorithm>
#include <vector>

#include "board/BoardLayout.h"
#include "board/DropCollisionManager.h"
#include "board/PieceFixture.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

class CloudsAndDropsTest : public PieceFixture {
protected:
    // True while a covered drop is recorded as lying on a sensor wall. Drops are compared by
    // address, so a different drop does not count.
    bool Resting(const Ball& drop) const {
        return std::ranges::any_of(master->seedDropList, [&](const BallHandle& h) { return h.Get() == &drop; });
    }
    bool OnBoard(const Ball& drop) const {
        return std::ranges::any_of(master->seedBallList, [&](const BallHandle& h) { return h.Get() == &drop; });
    }
    // Settled in the lower left corner: on the floor and against the left wall.
    static constexpr platform::Vec2 corner{-BoardLayout::innerHalfWidth + 0.36f, BoardLayout::floorTop + 0.36f};
};

TEST_F(CloudsAndDropsTest, ALinkOfThreeMarksTheCloudsItTouchesAndAShorterOneNone) {
    Play({.cloudGoal = 4});
    Ball& cloud = Cloud({-1.4f, -2.95f});
    std::vector<Ball*> balls = Line(2, Kind::Yellow);
    master->FindClickMatchBalls(balls[0]);
    master->CheckAllAttackCloud();
    EXPECT_TRUE(master->cloudCheckList.empty()) << "a link of two marks no cloud";
    // Takes away the pair but not the cloud, which the link of three must still find.
    master->ClearAllBall();
    balls = Line(3, Kind::Yellow);
    master->FindClickMatchBalls(balls[0]);
    // The test stops before MatchCheck so that the marks themselves can be read.
    master->CheckAllAttackCloud();
    ASSERT_EQ(master->cloudCheckList.size(), 1u) << "marked once, though two members touch it";
    EXPECT_EQ(master->cloudCheckList[0].Get(), &cloud);
}

// A cloud piece of 2 hit points breaks on its third hit, a link's and a blast's alike.
TEST_F(CloudsAndDropsTest, ACloudLosesAHitPointToEachLinkAndBlastAndBreaksBelowZero) {
    Play({.cloudGoal = 4});
    Ball& cloud = Cloud({-1.4f, -2.95f});
    const int score = player->Score();
    const std::vector<Ball*> balls = Line(3, Kind::Blue);
    master->FindClickMatchBalls(balls[0]);
    master->CheckAllAttackCloud();
    master->MatchCheck();
    EXPECT_EQ(cloud.Hp(), 1);
    // The 40 points are those of three plain balls alone.
    EXPECT_EQ(player->Score() - score, 40) << "clouds score nothing";
    Ball& bomb = PlaceBomb(BombKind::BombS, {-1.4f, -2.25f});
    SetOff(bomb);
    // A cloud at 0 is still on the board and still counts toward the goal; only the next hit
    // removes it and lowers the count from 4 to 3.
    EXPECT_EQ(cloud.Hp(), 0);
    EXPECT_EQ(master->leftCloudCount, 4);
    Ball& second = PlaceBomb(BombKind::BombS, {-1.4f, -2.25f});
    SetOff(second);
    EXPECT_TRUE(master->cloudList.empty());
    EXPECT_EQ(master->leftCloudCount, 3);
}

TEST_F(CloudsAndDropsTest, ADropThatReachesTheFloorIsCollectedWithItsScoreAndTheNextDropComes) {
    Play({.dropGoal = 2});
    Ball& drop = Drop(0, {0.0f, -2.0f});
    const int score = player->Score();
    StepSeconds(1.0f);
    EXPECT_TRUE(drop.IsDead());
    EXPECT_FALSE(OnBoard(drop));
    EXPECT_EQ(player->Score() - score, 200);
    EXPECT_EQ(master->dropGoalCount, 1);
    ASSERT_EQ(master->seedBallList.size(), 1u) << "the next drop is on its way";
    // Counts the drops yet to appear, not those yet to be collected: the second is already
    // falling, so it is 0 while dropGoalCount is still 1.
    EXPECT_EQ(master->dropGoalCountAll, 0);
    // Taken now, because the list entry is gone once this drop is collected.
    Ball& last = *master->seedBallList.front().Get();
    StepSeconds(2.0f);
    EXPECT_TRUE(last.IsDead());
    EXPECT_TRUE(master->seedBallList.empty()) << "none is left to come";
    EXPECT_TRUE(master->isClearDropGoal);
}

TEST_F(CloudsAndDropsTest, ADoubleCoveredDropOnTheFloorNeedsTwoBlastsAndTheSecondCollectsIt) {
    Play({.dropCover2Goal = 1});
    Ball& drop = Drop(2, {1.4f, -3.6f});
    // Gives the drop time to touch the floor and be recorded; the blasts below rely on that
    // record.
    StepSeconds(0.5f);
    EXPECT_TRUE(Resting(drop));
    EXPECT_EQ(master->seedDropList.size(), 1u);
    Ball& bomb = PlaceBomb(BombKind::BombS, {1.4f, -2.9f});
    SetOff(bomb);
    // The first blast takes only the outer cover, so the drop stays where it is.
    EXPECT_TRUE(drop.isCoverDrop && !drop.isCoverDrop2);
    EXPECT_FALSE(drop.IsDead());
    Ball& second = PlaceBomb(BombKind::BombS, {1.4f, -2.9f});
    SetOff(second);
    EXPECT_TRUE(drop.IsDead()) << "collected at once, with no new contact";
    EXPECT_EQ(master->dropGoalCount, 0);
}

TEST_F(CloudsAndDropsTest, ACoveredDropThatRollsOffAndBackIsRecordedOnce) {
    Play({.dropCoverGoal = 1});
    Ball& drop = Drop(1, {0.0f, -3.6f});
    StepSeconds(0.3f);
    ASSERT_TRUE(Resting(drop));
    // Lifts the drop clear of the floor to end the contact. It then falls back, and the second
    // landing must not add a second record.
    drop.SetLocalPosition({0.0f, -1.0f});
    StepSeconds(0.05f);
    EXPECT_FALSE(Resting(drop));
    StepSeconds(1.0f);
    EXPECT_TRUE(Resting(drop));
    EXPECT_EQ(master->seedDropList.size(), 1u);
}

// Contacts are counted per drop: leaving the corner's wall while still on the floor keeps the drop
// resting, so the blast that uncovers it collects it.
TEST_F(CloudsAndDropsTest, ACoveredDropLeavingOneOfTwoSensorWallsStillRestsAndIsCollectedWhenUncovered) {
    Play({.dropCoverGoal = 1});
    Ball& drop = Drop(1, corner);
    StepSeconds(0.3f);
    ASSERT_TRUE(Resting(drop));
    // Only the x changes: the drop leaves the side wall but keeps its floor contact, so one of its
    // two contacts remains.
    drop.SetLocalPosition({-1.05f, corner.y});
    StepSeconds(0.3f);
    EXPECT_TRUE(Resting(drop)) << "it still lies on the floor";
    Ball& bomb = PlaceBomb(BombKind::BombS, {-1.05f, corner.y + 0.7f});
    SetOff(bomb);
    EXPECT_TRUE(drop.IsDead());
    EXPECT_EQ(master->dropGoalCount, 0);
}

TEST_F(CloudsAndDropsTest, TheSensorIgnoresOtherPiecesOtherLayersAndTheTopWall) {
    Play({.dropGoal = 2});
    // Both pieces hang high up and no time is stepped, so only the hand-made contacts below reach
    // the sensor.
    Ball& drop = Drop(0, {0.0f, 3.0f});
    Ball& ball = Place(Kind::Green, {1.0f, 3.0f});
    auto& sensor = master->objectsParent->AddComponent<DropCollisionManager>();
    // Builds a contact as physics would report it, with the piece itself passed in the user
    // pointer.
    const auto contact = [](Ball& piece, int layer) {
        platform::PhysicsContact c;
        c.other.layer = layer;
        c.other.user = &piece;
        return c;
    };
    // Each of these three contacts breaks one condition: a piece that is no drop, a wrong layer,
    // then the top wall. The later contact meets them all and collects.
    sensor.OnTriggerEnter2D(contact(ball, BoardLayout::ballLayer));
    sensor.OnTriggerEnter2D(contact(drop, BoardLayout::touchLayer));
    sensor.isTopWall = true;
    sensor.OnTriggerEnter2D(contact(drop, BoardLayout::ballLayer));
    EXPECT_FALSE(drop.IsDead());
    sensor.isTopWall = false;
    sensor.OnTriggerEnter2D(contact(drop, BoardLayout::ballLayer));
    EXPECT_TRUE(drop.IsDead());
    EXPECT_EQ(sensor.ball, &drop);
    sensor.OnTriggerEnter2D(contact(drop, BoardLayout::ballLayer));
    EXPECT_EQ(master->dropGoalCount, 1) << "a dead drop is never collected twice";
}

}  // namespace
