/*
 * Checks pieces that enter a board in play one at a time, such as saucers, jails, time bombs,
 * drops, bosses and reapers. A typical test loads a stage record with Play, calls one of master's
 * Create methods, then compares the new piece, the count of pieces still to come and the list the
 * piece should or should not be in. Play comes before the Create call because the counts and
 * hit-point classes come from its record. Some tests then overwrite single fields of master to set
 * up a special state.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/PieceFixture.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class DroppedInPiecesTest : public PieceFixture {
protected:
    // Takes every free piece out of the pool, so the next creation finds none.
    void EmptyPool() {
        // The popped nodes are not pushed back, so the pool stays dry for the rest of the test.
        while (master->ballPool->Pop() != nullptr) {
        }
    }
};

TEST_F(DroppedInPiecesTest, SaucersTakeTheirEntrysColourAndHitPointClassAndDropIn) {
    // One entry number holds both colour and class: entry 7 gives colour 7 % 5 = 2, Blue, and
    // class 7 / 5 = 1, which picks the second value of ufoHps, 5.
    Play({.ufoGoals = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, .ufoHps = {2, 5}});
    ASSERT_EQ(master->leftUFOCountAll, 2);
    Ball* second = master->CreateUFOBall(7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->BallType(), Kind::UFO);
    EXPECT_EQ(second->UFOType(), Kind::Blue);
    EXPECT_EQ(second->Hp(), 5);
    const platform::Vec2 p = second->LocalPosition();
    EXPECT_TRUE(p.x == -1.75f || p.x == 0.0f) << p.x;
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    EXPECT_EQ(Number(*second), "5");
    EXPECT_EQ(master->leftUFOCountAll, 1);

    // The copy is taken first because a call without an argument removes the front entry. The
    // expected colour is worked out from the copy, so the test holds for either order of the two
    // entries.
    const std::vector<int> entries = master->ufoEntry;
    master->CreateUFOBall();
    EXPECT_EQ(master->ufoEntry.size(), entries.size() - 1);
    EXPECT_EQ(master->ballList.back().Get()->UFOType(), static_cast<Kind>(entries.front() % 5));
}

TEST_F(DroppedInPiecesTest, CoveredSaucersAreRockKindWithoutANumber) {
    // The second place of ufoCover2 is entry 1: colour 1, Green, and class 0, so 6 hit points and
    // not 7. The single cover uses entry 0 and gets 3 from its own table.
    Play({.ufoCover = {1}, .ufoCoverHps = {3, 4}, .ufoCover2 = {0, 1}, .ufoCover2Hps = {6, 7}});
    master->CreateUFOBallCover2();
    const Ball& doubled = *master->ballList.back().Get();
    EXPECT_EQ(doubled.BallType(), Kind::Rock);
    // A double cover sets both flags and a single one just the first, so isCoverUfo alone does not
    // tell the two apart.
    EXPECT_TRUE(doubled.isCoverUfo && doubled.isCoverUfo2);
    EXPECT_EQ(doubled.UFOType(), Kind::Green);
    EXPECT_EQ(doubled.Hp(), 6);
    EXPECT_EQ(Number(doubled), "");
    master->CreateUFOBallCover();
    const Ball& single = *master->ballList.back().Get();
    EXPECT_TRUE(single.isCoverUfo && !single.isCoverUfo2);
    EXPECT_EQ(single.Hp(), 3);
    EXPECT_EQ(master->leftUFOCoverCountAll, 0);
    EXPECT_EQ(master->leftUFOCover2CountAll, 0);
}

TEST_F(DroppedInPiecesTest, JailsTakeTheFirstEntryLeftAndTheirCoverClass) {
    // Jails split their entry as saucers do. The plain jail is entry 3: Purple, class 0, 5 locks.
    // The covered one is entry 6: 6 % 5 = 1, Green, and 6 / 5 = 1, so 6 locks.
    Play({.jailCounts = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, .jailHps = {5, 7},
          .jailCover = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, .jailCoverHps = {4, 6}});
    master->CreateJailBall(0);
    const Ball& plain = *master->ballList.back().Get();
    EXPECT_EQ(plain.UFOType(), Kind::Purple);
    EXPECT_EQ(plain.lockCount, 5);
    EXPECT_EQ(Number(plain), "5");
    EXPECT_FLOAT_EQ(plain.LocalPosition().y, 6.0f);
    master->CreateJailBall(1);
    const Ball& covered = *master->ballList.back().Get();
    EXPECT_EQ(covered.BallType(), Kind::Rock);
    EXPECT_TRUE(covered.isCoverJail);
    EXPECT_EQ(covered.UFOType(), Kind::Green);
    EXPECT_EQ(covered.lockCount, 6);
    EXPECT_EQ(Number(covered), "");
    // Both jails of the record have been made by now, so further requests must leave the list as
    // long as it is.
    const std::size_t pieces = master->ballList.size();
    master->CreateJailBall(0);
    master->CreateJailBall(2);
    EXPECT_EQ(master->ballList.size(), pieces) << "no jail is left to come";
}

TEST_F(DroppedInPiecesTest, AJailAskedForWithNoEntryLeftTakesColourZeroOfTheFirstClass) {
    Play({.jailHps = {0, 8}});
    // The total is raised by hand while the counts by colour stay at zero. The call therefore gets
    // past the check for jails still to come, but finds no colour to take. The 8 in jailHps would
    // show up if the second class were used instead of the first.
    master->leftJailCountAll = 1;
    master->CreateJailBall(0);
    const Ball& jail = *master->ballList.back().Get();
    EXPECT_EQ(jail.UFOType(), Kind::Yellow);
    EXPECT_EQ(jail.lockCount, 3) << "0 or fewer locks are read as 3";
}

TEST_F(DroppedInPiecesTest, TimeBombsCountInBlackAndAreLeftToTheCallerToPlace) {
    Play({.timeBombCounts = {1}, .timeBombGoal = 1});
    // The first argument is the entry, 8 % 5 = 3 for Purple, and the second is the starting count.
    // The total falls from 1 to 0 even though the record counts its bomb under entry 0, not 8.
    Ball* bomb = master->CreateTBombBall(8, 4);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->UFOType(), Kind::Purple);
    EXPECT_EQ(bomb->timeCount, 4);
    EXPECT_EQ(bomb->Hp(), 1);
    EXPECT_EQ(Number(*bomb), "4");
    EXPECT_EQ(master->leftTimeBombCountAll, 0);
    EXPECT_TRUE(master->tBombList.empty());
}

TEST_F(DroppedInPiecesTest, SnowballsRocksKeyBubblesAndLinkBalls) {
    Ball* snow = master->CreateSnowBall();
    ASSERT_NE(snow, nullptr);
    EXPECT_TRUE(snow->isSnowBall);
    EXPECT_EQ(master->rockList.back().Get(), snow);
    Ball* rock = master->CreateRockBall(1);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->Hp(), 1);
    EXPECT_EQ(master->rockList.back().Get(), rock);
    Ball* link = master->CreateLinkBall();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->BallType(), Kind::Link);
    EXPECT_FLOAT_EQ(link->LocalPosition().y, 6.0f);
    // A link ball is handed back without being appended to ballList, unlike the key bubble below,
    // which is found in its own list.
    EXPECT_NE(master->ballList.back().Get(), link);

    // List and total are set together, as the creation uses up both. Code 3 stands for Blue here,
    // whereas a saucer entry gives Blue for 2 or 7, so the two kinds of code cannot be exchanged.
    master->dangleKeyBubbleEntry = {3};
    master->leftDangleKeyBubbleCountAll = 1;
    master->CreateDangleKeyBubbleBall();
    const Ball& bubble = *master->dangleKeyBubbleList.back().Get();
    EXPECT_EQ(bubble.preBallType, Kind::Blue);
    const float x = bubble.LocalPosition().x;
    EXPECT_TRUE(x == 0.0f || x == -1.0f || x == 1.0f || x == -2.0f || x == 2.0f) << x;
    EXPECT_EQ(master->leftDangleKeyBubbleCountAll, 0);
}

TEST_F(DroppedInPiecesTest, ANegativeKeyBubbleCodeIsPassedOverWithALogLine) {
    // The bad code stands in front of a good one, to show that one call uses up the bad entry
    // alone and does not go on to make the next bubble.
    master->dangleKeyBubbleEntry = {-2, 1};
    platform::LogCapture log;
    const std::size_t pieces = master->ballList.size();
    master->CreateDangleKeyBubbleBall();
    EXPECT_TRUE(log.Contains("-2"));
    EXPECT_EQ(master->ballList.size(), pieces);
    EXPECT_EQ(master->dangleKeyBubbleEntry, (std::vector<int>{1}));
}

TEST_F(DroppedInPiecesTest, TheDropCodeMakesItsDropsBig) {
    Play({.dropGoal = 5, .dropType = 2210});
    std::vector<bool> big;
    // Five drops are made in one go because the size depends on a drop's turn: under code 2210
    // just the third comes out big.
    for (int i = 0; i < 5; ++i) big.push_back(master->CreateDropBall(0)->isBig);
    EXPECT_EQ(big, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(master->seedBallList.size(), 5u);
    EXPECT_EQ(master->dropGoalCountAll, 0);
    for (const BallHandle& handle : master->seedBallList) {
        EXPECT_EQ(std::ranges::count(master->ballList, handle), 0) << "drops are not in the board list";
    }
}

TEST_F(DroppedInPiecesTest, DropKindsFollowTheirOrderAndStartCount) {
    Play({.dropGoal = 5, .dropStart = 4});
    std::vector<int> kinds;
    for (int i = 0; i < 5; ++i) kinds.push_back(master->CreateDropBall(0)->DropTypeIndex());
    // The kinds run 0 to 3 and begin again at 0, so the fifth drop repeats the first.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 0}));

    Play({.dropGoal = 4, .dropStart = 3});
    kinds.clear();
    for (int i = 0; i < 4; ++i) kinds.push_back(master->CreateDropBall(0)->DropTypeIndex());
    // With a start count of 3 the first drop may be kind 3 or kind 0. From the second drop on the
    // order is fixed again.
    EXPECT_TRUE(kinds[0] == 3 || kinds[0] == 0) << kinds[0];
    EXPECT_EQ((std::vector<int>(kinds.begin() + 1, kinds.end())), (std::vector<int>{1, 2, 3}));
}

TEST_F(DroppedInPiecesTest, CoveredDropsCountDownTheirOwnClass) {
    Play({.dropCoverGoal = 1, .dropCover2Goal = 1});
    // The argument picks the class: 2 for a double cover, 1 for a single one, 0 for a plain drop.
    // Each has its own total.
    Ball* doubled = master->CreateDropBall(2);
    Ball* single = master->CreateDropBall(1);
    EXPECT_TRUE(doubled->isCoverDrop && doubled->isCoverDrop2);
    EXPECT_TRUE(single->isCoverDrop && !single->isCoverDrop2);
    EXPECT_EQ(master->dropCoverGoalCountAll, 0);
    EXPECT_EQ(master->dropCover2GoalCountAll, 0);
    // The second drop of the step stands a little to the right of its column.
    const float x = single->LocalPosition().x - 0.02f;
    // The tolerance absorbs the rounding left by taking off 0.02, yet is far below 0.02 itself, so
    // a drop standing exactly on its column would fail.
    EXPECT_TRUE(std::ranges::any_of(std::vector<float>{-1.75f, -0.875f, 0.0f, 0.875f, 1.75f},
                                    [x](float column) { return std::abs(column - x) < 1e-4f; }))
        << x;
}

TEST_F(DroppedInPiecesTest, BossLettersGiveItsKindShieldAndMarker) {
    struct Case {
        char16_t type;
        char16_t special;
        DataMaster::BossType kind;
        Bomb shield;
        bool marker;
    };
    // The type letter decides the kind and the special letter the shield, independently of each
    // other. The character 0 acts as A does in both places: a Normal boss, and no shield.
    for (const Case& c : {Case{u'C', u'A', DataMaster::BossType::Ice, Bomb::End, true},
                         Case{u'A', u'E', DataMaster::BossType::Normal, Bomb::BombM, false},
                         Case{u'B', u'0', DataMaster::BossType::Water, Bomb::End, true},
                         Case{u'0', u'B', DataMaster::BossType::Normal, Bomb::BombMHor, false}}) {
        // Cast to a number because C++20 streams do not print char16_t; the trace shows 67 for C.
        SCOPED_TRACE(static_cast<int>(c.type));
        Play({.bossCount = 2, .bossType = c.type, .bossHp = 12, .bossSpecialType = c.special});
        Ball* boss = master->CreateBossBall();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->bossType, c.kind);
        EXPECT_EQ(boss->BombType(), c.shield);
        // The piece's own hit points belong to the shield, 1 with one and 0 without. The record's
        // 12 does not appear here.
        EXPECT_EQ(boss->Hp(), c.shield == Bomb::End ? 0 : 1);
        EXPECT_EQ(master->objImageBossHp->ActiveSelf(), c.marker);
        EXPECT_EQ(master->bossBall.Get(), boss);
        EXPECT_EQ(master->leftBoss, 1);
        master->ClearBossBall();
    }
}

TEST_F(DroppedInPiecesTest, InATutorialTheBossEntersAtTheMiddleAndDrawsNothing) {
    Play({.bossCount = 1, .bossHp = 5});
    master->IsTutorialMission = true;
    // A copy of the generator taken before the call gives the same next number as the original
    // only if the creation drew nothing in between.
    platform::Random before = master->rand;
    Ball* boss = master->CreateBossBall();
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->LocalPosition().x, 0.0f);
    EXPECT_EQ(master->rand.Next(1000000), before.Next(1000000));
}

TEST_F(DroppedInPiecesTest, ReapersAreHeldLinkBallsWithBothMarkers) {
    Ball* reaper = master->CreateReaperBall({false, true, false, false, true}, 3, 2);
    ASSERT_NE(reaper, nullptr);
    EXPECT_EQ(reaper->BallType(), Kind::Link);
    EXPECT_TRUE(reaper->isReaperBall);
    EXPECT_EQ(reaper->reaperLockCount, 3);
    EXPECT_EQ(reaper->ReaperTypeIndex(), 2);
    // isJailComp is the reverse of the flags passed in: colour 1 is locked and so not yet
    // complete, while colour 0 was never locked and counts as complete.
    EXPECT_FALSE(reaper->isJailComp[1]);
    EXPECT_TRUE(reaper->isJailComp[0]);
    EXPECT_EQ(Number(*reaper), "3");
    EXPECT_TRUE(master->objImageJailBalls[static_cast<std::size_t>(reaper->jailIndex)]->ActiveSelf());
    EXPECT_TRUE(physics->Held(reaper->rigid->Id()));
    EXPECT_TRUE(master->reaperList.empty()) << "the caller lists and places it";
}

TEST_F(DroppedInPiecesTest, AnEmptyPoolMakesNothingAndCountsNothing) {
    Play({.dropGoal = 2, .bossCount = 1, .bossHp = 4, .ufoGoals = {1, 1}, .ufoHps = {2, 2}, .jailCounts = {1},
          .timeBombCounts = {1}});
    EmptyPool();
    const int ufos = master->leftUFOCountAll;
    const std::size_t entries = master->ufoEntry.size();
    master->CreateUFOBall();
    EXPECT_EQ(master->leftUFOCountAll, ufos);
    EXPECT_EQ(master->ufoEntry.size(), entries - 1) << "the entry is used up all the same";
    // A failed creation returns null and leaves its total as it was, so the piece is still owed.
    EXPECT_EQ(master->CreateDropBall(0), nullptr);
    EXPECT_EQ(master->dropGoalCountAll, 2);
    EXPECT_EQ(master->CreateBossBall(), nullptr);
    EXPECT_EQ(master->leftBoss, 1);
    master->CreateJailBall(0);
    EXPECT_EQ(master->leftJailCountAll, 1);
    EXPECT_EQ(master->CreateTBombBall(0, 3), nullptr);
    EXPECT_EQ(master->leftTimeBombCountAll, 1);
    EXPECT_EQ(master->CreateReaperBall({}, 1, 0), nullptr);
}

TEST_F(DroppedInPiecesTest, ASaucerWithoutHitPointsTakesOneWithALogLine) {
    // With no ufoHps in the record the class value is 0, which is raised to 1 and logged. A jail
    // in the same position gets 3 locks.
    Play({.ufoGoals = {1}});
    platform::LogCapture log;
    Ball* saucer = master->CreateUFOBall(0);
    ASSERT_NE(saucer, nullptr);
    EXPECT_EQ(saucer->Hp(), 1);
    EXPECT_TRUE(log.Contains("hit points"));
}

}  // namespace
