/*
 * Fills the dangle slots with pieces from the board, lowers their hit points and gives the pieces
 * back, checking the board and the slots after each step. A test plays a stage record that
 * describes the slots, writes one mission code per slot, places pieces and then has
 * SetDangleHiddenBalls take them. A held piece is dead and parked under the floor until its slot
 * opens or the next mission step begins. Key bubbles are the other half: a link or a blast bursts
 * them, and each burst takes a point from a slot of a fitting colour.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "board/BoardLayout.h"
#include "board/PieceFixture.h"
#include "platform/Log.h"
#include "support/BoardPieces.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

class DanglesTest : public PieceFixture {
protected:
    // One dangle in slot 0 of a key colour and points, holding a piece for the goal of this code.
    void OneDangle(int colourCode, int points, int missionCode) {
        // Entry n of each record array and of missionArrayTemp belongs to slot n, so the zeros
        // leave the other slots without a code.
        Play({.dangleColor = {colourCode}, .dangleType = {1}, .dangleHps = {points}});
        master->missionArrayTemp = {missionCode, 0, 0, 0};
    }
    // The callback turns the placed piece into its kind, which allows saucers, rocks and covered
    // balls where Place gives plain colours.
    Ball& Put(platform::Vec2 place, const std::function<void(Ball&)>& dress) {
        return testing_support::PlacePiece(*master, place, dress);
    }
    // A code is one above the colour's index in the goal arrays: 2 is green, 3 is blue. Code 6
    // fits any colour.
    Ball& KeyBubble(int code, platform::Vec2 place) {
        return At(master->CreateDangleKeyBubbleBall(code), place);
    }
    // Out of play below the board, in the bin under the floor.
    bool Hidden(const Ball& piece) const { return piece.IsDead() && piece.LocalPosition().y < BoardLayout::floorTop; }
};

TEST_F(DanglesTest, ASlotHoldsTheFirstLivePieceOfItsGoalKind) {
    struct Case {
        int code;
        // Which of the pieces below the slot takes.
        int taken;
    };
    // Pieces in board-list order: 0 plain green, 1 blue jelly, 2 red frog... each test code takes one.
    const std::vector<std::function<void(Ball&)>> pieces = {
        [](Ball& b) { b.InitBall(Kind::Green, 0); },
        [](Ball& b) { b.InitBall(Kind::Blue, 0); b.AddCover(1); },
        [](Ball& b) { b.InitBall(Kind::Purple, 0); b.AddFrog(1, false); },
        [](Ball& b) { b.InitBall(Kind::Yellow, 0); b.ChangeIceBlock(0); },
        [](Ball& b) { b.InitUFO(2, 3, 20); },
        [](Ball& b) { b.InitUFO(1, 1, 20); b.InitJailBall(4); },
        [](Ball& b) { b.InitRock(1); },
        [](Ball& b) { b.InitBatBoxBall(1, 0); },
        [](Ball& b) { b.InitBatBoxBall(1, 1); },
        [](Ball& b) { b.InitColorBoxBall(1, 3); },
        [](Ball& b) { b.InitBall(Kind::White, 0); },
    };
    // Codes can overlap on one piece: 3 takes the blue jelly as the first blue ball and 19 takes
    // it as the first jelly. Code 27 stops at the open saucer, while 23 passes it for the jailed
    // one behind it.
    for (const Case& c : {Case{2, 0}, Case{3, 1}, Case{19, 1}, Case{20, 2}, Case{21, 3}, Case{27, 4}, Case{23, 5},
                          Case{16, 6}, Case{17, 7}, Case{18, 8}, Case{33, 9}, Case{5, 10}, Case{13, 0}}) {
        SCOPED_TRACE(c.code);
        // Emptying the board makes the first match of each case one of the pieces placed below,
        // not a leftover of the case before.
        master->ClearAllBall();
        OneDangle(1, 2, c.code);
        std::vector<Ball*> placed;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Eight pieces to a row at a pitch of 0.7: piece 10 is the third of the second row, at
            // x -2.45 + 1.4 = -1.05 and y -3.6 + 0.7 = -2.9.
            placed.push_back(&Put({-2.45f + 0.7f * static_cast<float>(i % 8), -3.6f + 0.7f * static_cast<float>(i / 8)},
                                  pieces[i]));
        }
        master->SetDangleHiddenBalls();
        EXPECT_EQ(master->ballDangles[0].Get(), placed[static_cast<std::size_t>(c.taken)]);
        EXPECT_TRUE(Hidden(*placed[static_cast<std::size_t>(c.taken)]));
    }
}

TEST_F(DanglesTest, WithNothingOfItsKindASlotHoldsAPlainBallAndATimeBombItsCountdown) {
    OneDangle(1, 2, 19);
    Ball& plain = Place(Kind::Blue, {0.0f, -3.6f});
    master->SetDangleHiddenBalls();
    EXPECT_EQ(master->ballDangles[0].Get(), &plain) << "a jelly slot on a board without jelly";

    master->ClearAllBall();
    OneDangle(1, 2, 25);
    Ball& bomb = TimeBomb(Kind::Green, 7, {0.0f, -3.6f});
    master->SetDangleHiddenBalls();
    EXPECT_EQ(master->ballDangles[0].Get(), &bomb);
    // The slot takes over the bomb's remaining count, here 7, along with the bomb.
    EXPECT_EQ(master->dangleTimers[0], 7);
}

TEST_F(DanglesTest, ASlotHoldsTheBossOrADropAndSkipsPiecesHeldInPlace) {
    Play({.bossCount = 1, .bossHp = 9, .dangleColor = {1, 2, 3}, .dangleType = {1, 2, 3}, .dangleHps = {1, 1, 1}});
    // By slot: 15 asks for the boss, 26 for a drop and 1 for a yellow ball.
    master->missionArrayTemp = {15, 26, 1, 0};
    Ball& boss = At(master->CreateBossBall(), {0.0f, 0.0f});
    // The record played above has no drop goal, so its counts are set by hand.
    master->dropGoalCountAll = master->dropGoalCountMax = 1;
    Ball& drop = Drop(0, {1.0f, 0.0f});
    // Placed before the free yellow ball, so a search that ignored webs would take this one first.
    Ball& webbed = Put({-1.0f, -3.6f}, [](Ball& b) { b.InitBall(Kind::Yellow, 0); b.AddWeb(1); });
    Ball& free = Place(Kind::Yellow, {1.0f, -3.6f});
    master->SetDangleHiddenBalls();
    EXPECT_EQ(master->ballDangles[0].Get(), &boss);
    EXPECT_TRUE(Hidden(boss));
    EXPECT_EQ(master->ballDangles[1].Get(), &drop);
    EXPECT_EQ(master->ballDangles[2].Get(), &free) << "a webbed ball would hang where the slot dropped it";
    EXPECT_FALSE(webbed.IsDead());
}

TEST_F(DanglesTest, AKeyBubbleOfTheLinksColourOrOfAnyColourIsMarked) {
    OneDangle(2, 3, 0);
    const std::vector<Ball*> balls = Line(3, Kind::Green);
    Ball& green = KeyBubble(2, {-1.75f, -2.9f});
    Ball& any = KeyBubble(6, {-2.45f, -2.9f});
    Ball& blue = KeyBubble(3, {-1.05f, -2.9f});
    // The link has to be gathered first, since the bubbles are judged against its colour.
    master->FindClickMatchBalls(balls[0]);
    master->CheckAllAttackDangleKeyBubble();
    ASSERT_EQ(master->dangleKeyBubbleCheckList.size(), 2u);
    EXPECT_EQ(std::ranges::count(master->dangleKeyBubbleCheckList, green.Handle()), 1);
    EXPECT_EQ(std::ranges::count(master->dangleKeyBubbleCheckList, any.Handle()), 1);
    EXPECT_EQ(std::ranges::count(master->dangleKeyBubbleCheckList, blue.Handle()), 0);
}

TEST_F(DanglesTest, BurstsFillTheLowerSlotFirstAndAnyColourOnlyOpensTheAnyColourSlot) {
    // Slots 0 and 1 both want green with two points each, and slot 2 takes any colour with one
    // point.
    Play({.dangleColor = {2, 2, 6}, .dangleType = {1, 1, 1}, .dangleHps = {2, 2, 1}});
    master->DamageToDangle(1, Kind::Green);
    EXPECT_EQ(master->dangleHps, (std::array<int, 5>{1, 2, 1, 0, 0}));
    master->DamageToDangle(1, Kind::Green);
    master->DamageToDangle(1, Kind::Green);
    // Three green bursts in all: two empty slot 0 and the third goes on to slot 1, 2 - 1 = 1. The
    // any-colour slot stays at 1.
    EXPECT_EQ(master->dangleHps, (std::array<int, 5>{0, 1, 1, 0, 0}));
    // Kind::End stands for the any-colour burst. It skips slot 1, although that still has a point
    // left.
    master->DamageToDangle(1, Kind::End);
    EXPECT_EQ(master->dangleHps, (std::array<int, 5>{0, 1, 0, 0, 0}));
    master->DamageToDangle(1, Kind::Blue);
    EXPECT_EQ(master->dangleHps, (std::array<int, 5>{0, 1, 0, 0, 0})) << "no slot of that colour";
}

TEST_F(DanglesTest, TheLastKeyBubbleOpensTheDangleASecondLaterAndItsPieceFallsBack) {
    OneDangle(3, 1, 1);
    Ball& held = Place(Kind::Yellow, {0.0f, -3.6f});
    master->SetDangleHiddenBalls();
    ASSERT_EQ(master->ballDangles[0].Get(), &held);
    const std::vector<Ball*> balls = Line(3, Kind::Blue);
    Ball& bubble = KeyBubble(3, {-1.75f, -2.9f});
    master->FindClickMatchBalls(balls[0]);
    // Marking comes before MatchCheck, which bursts the marked bubbles together with the link.
    master->CheckAllAttackDangleKeyBubble();
    const int score = player->Score();
    master->MatchCheck();
    EXPECT_EQ(player->Score() - score, 40) << "a bubble a link bursts scores nothing";
    EXPECT_TRUE(bubble.IsDead());
    EXPECT_EQ(master->dangleHps[0], 0);
    StepSeconds(0.9f);
    EXPECT_TRUE(Hidden(held)) << "not open yet";
    // 0.9 + 0.15 = 1.05 seconds, just past the one second the opening takes.
    StepSeconds(0.15f);
    EXPECT_FALSE(held.IsDead());
    // The piece comes back at slot 0's place near the top, not where it stood when it was taken.
    EXPECT_NEAR(held.LocalPosition().x, -2.0f, 0.05f);
    EXPECT_GT(held.LocalPosition().y, 1.5f);
    EXPECT_EQ(master->ballDangles[0].Get(), nullptr);
}

TEST_F(DanglesTest, ABlastBurstsAKeyBubbleForPointsAndTheNextComes) {
    Play({.dangleColor = {4}, .dangleType = {1}, .dangleHps = {3}});
    // The stock of key bubbles equals the hit points to be worked off, here 3.
    ASSERT_EQ(master->leftDangleKeyBubbleCountAll, 3);
    Ball& bubble = At(master->CreateDangleKeyBubbleBall(4), {0.0f, -3.6f});
    const int score = player->Score();
    master->AttackDangleKeyBubble(&bubble, true);
    EXPECT_TRUE(bubble.IsDead());
    EXPECT_EQ(player->Score() - score, 20);
    EXPECT_EQ(master->dangleHps[0], 2);
    EXPECT_EQ(master->dangleKeyBubbleList.size(), 1u) << "the next one dropped in";
    // Two points are left on the slot: one bubble for the one on the board and one still to come.
    EXPECT_EQ(master->leftDangleKeyBubbleCountAll, 1);
    EXPECT_TRUE(std::ranges::none_of(master->dangleKeyBubbleList, [&](const BallHandle& h) { return h.Get() == &bubble; }));
}

TEST_F(DanglesTest, NegativeDangleValuesArePassedOverWithALogLine) {
    platform::LogCapture log;
    // Slot 0 has a bad colour and slot 1 bad points. One bad value drops the whole slot, so the
    // valid 2 points of slot 0 are not kept, and the log numbers slots from 1.
    Play({.dangleColor = {-1, 2}, .dangleType = {1, 1}, .dangleHps = {2, -3}});
    EXPECT_TRUE(log.Contains("dangle 1"));
    EXPECT_TRUE(log.Contains("dangle 2"));
    EXPECT_TRUE(master->dangleKeyBubbleEntry.empty());
    EXPECT_EQ(master->dangleHps[0], 0);
}

// The controller stops every sequence when the step ends: whatever was mid-action comes back.
TEST_F(DanglesTest, TheNextMissionStepReleasesEveryHeldPiece) {
    Play({.reaperGoal = 1, .timeBombGoal = 1, .dangleColor = {1, 1}, .dangleType = {1, 2}, .dangleHps = {2, 2}});
    master->missionArrayTemp = {25, 1, 0, 0};
    Ball& bomb = TimeBomb(Kind::White, 9, {-1.0f, -3.6f});
    Ball& ball = Place(Kind::Yellow, {0.0f, -3.6f});
    master->SetDangleHiddenBalls();
    ASSERT_TRUE(Hidden(bomb));
    ASSERT_TRUE(Hidden(ball));
    Place(Kind::Green, {1.0f, -2.9f});
    Ball& ghost = Put({1.0f, -3.6f}, [](Ball& b) { b.InitBatBoxBall(0, 1); });
    // This call and PlayDamageToReaper each leave their piece dead in the middle of a sequence,
    // which is the state the step change has to resolve.
    master->ChangeGhostPosition(&ghost);
    Ball& reaper = Reaper({true, false, false, false, false}, 1, {2.0f, -2.25f});
    master->PlayDamageToReaper(&reaper, Kind::Yellow);
    ASSERT_TRUE(ghost.IsDead());
    ASSERT_TRUE(reaper.IsDead());

    // The sequences are stopped before Init, so nothing still running can act on the pieces it
    // brings back.
    master->StopAllSequences();
    master->missionStep = 1;
    master->Init();
    EXPECT_FALSE(bomb.IsDead());
    EXPECT_NEAR(bomb.LocalPosition().x, -2.0f, 1e-3f);
    EXPECT_EQ(Number(bomb), "9") << "its marker stays";
    EXPECT_FALSE(ball.IsDead());
    // Slot 1 hangs one unit to the right of slot 0, at -1 instead of -2.
    EXPECT_NEAR(ball.LocalPosition().x, -1.0f, 1e-3f);
    EXPECT_FALSE(ghost.IsDead());
    EXPECT_TRUE(ghost.spriteBall->GetNode().ActiveSelf());
    EXPECT_TRUE(master->reaperList.empty());
    // The reaper is off the list at once, but its node is checked only after time to finish
    // leaving.
    StepSeconds(0.6f);
    EXPECT_FALSE(reaper.GetNode().ActiveSelf()) << "the reaper left the board";
}

}  // namespace
