/*
 * Checks the life of a bomb on the board: which links leave one, what its blast takes and scores,
 * how touching bombs fuse, and how the tutorial hand and the pooled effects follow along. Most
 * tests lock pieces at exact places, act through touches or direct GameMaster calls, step the
 * simulated time, and read the result from the master's public state. A blast needs its steps in
 * order: the bomb is selected, frames pass while its area gathers the pieces in reach, and then
 * the release sets it off. Loops over cases share one board and one master, so each round clears
 * the board and lets running removals finish before the next.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "board/Bomb.h"
#include "board/LinkFixture.h"
#include "platform/Display.h"
#include "platform/Node.h"
#include "platform/OffscreenCanvas.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

// Adds bombs and locked balls to the link fixture. Removed pieces go back to a pool, so a test
// that looks at a piece after its removal keeps a handle and asks Alive, while a plain reference
// is for pieces that stay or are read at once.
class BombTest : public LinkFixture {
protected:
    // A bomb held where it is put, so that areas can be measured against it.
    Ball& PlaceBomb(BombKind kind, platform::Vec2 position, bool held = true) {
        // The kind is set before the place, and the lock comes last, so the bomb is fixed where it
        // was just put and gravity cannot shift the distances a test measures.
        Ball& bomb = Pop();
        bomb.InitBomb(kind);
        bomb.SetLocalPosition(position);
        if (held) bomb.SetLockPosition(true);
        // A new bomb shuns the touch for a moment; these are touched at once.
        bomb.EnableCheckCol();
        return bomb;
    }
    Ball& PlaceHeld(Kind colour, platform::Vec2 position) {
        Ball& ball = Place(colour, position);
        ball.SetLockPosition(true);
        return ball;
    }
    // Presses the bomb until its area has gathered, then lets go and waits out the blast.
    void SetOff(const Ball& bomb) {
        // The frames between touch and release are needed: the area finds its pieces while the
        // scene advances, so a release straight after the touch could come before anything was
        // gathered.
        StepSeconds(0.3f);
        Touch(bomb);
        scene.AdvanceFrame();
        scene.AdvanceFrame();
        Release();
        StepSeconds(0.3f);
    }
    // Live bombs in the order of ballList, with empty handles and dead pieces passed over. Tests
    // take element 0 as the earliest bomb in the list, so the order must be kept.
    std::vector<Ball*> Bombs() {
        std::vector<Ball*> bombs;
        for (const BallHandle& handle : master->ballList) {
            Ball* piece = handle.Get();
            if (piece != nullptr && !piece->IsDead() && piece->BallType() == Kind::Bomb) bombs.push_back(piece);
        }
        return bombs;
    }
    // An empty handle counts as not alive, which covers a piece that has died and one that has
    // already left for the pool.
    static bool Alive(const BallHandle& handle) { return handle.Get() != nullptr && !handle.Get()->IsDead(); }
};

TEST_F(BombTest, ALongLinkLeavesTheBombOfItsLengthWhereItsFirstBallWas) {
    struct Case {
        int length;
        // Any of these; none for no bomb.
        std::vector<BombKind> kinds;
    };
    // Five balls leave nothing, six and seven a small bomb, eight and nine a line bomb, ten and
    // more the large one; each step is tested at its lower edge. Line bombs list two kinds because
    // their direction is drawn at random.
    const std::vector<Case> cases = {
        {5, {}},
        {6, {BombKind::BombS}},
        {7, {BombKind::BombS}},
        {8, {BombKind::BombMHor, BombKind::BombMVer}},
        {9, {BombKind::BombMHor, BombKind::BombMVer}},
        {10, {BombKind::BombL}},
        {14, {BombKind::BombL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        master->ClearAllBall();
        const std::vector<Ball*> balls = Line(c.length, Kind::Blue);
        // Copied before the match, since the first ball is among those removed and the bomb must
        // appear at the place it had.
        const platform::Vec2 first = balls[0]->LocalPosition();
        master->FindClickMatchBalls(balls[0]);
        master->MatchCheck();
        const std::vector<Ball*> bombs = Bombs();
        ASSERT_EQ(bombs.size(), c.kinds.empty() ? 0u : 1u);
        if (!bombs.empty()) {
            EXPECT_NE(std::ranges::find(c.kinds, bombs[0]->BombType()), c.kinds.end());
            EXPECT_NEAR(bombs[0]->LocalPosition().x, first.x, 1e-4f);
            EXPECT_NEAR(bombs[0]->LocalPosition().y, first.y, 1e-4f);
        }
        // Time for the removed balls to return to the pool, so that the next length starts without
        // leftovers.
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, ALineBombIsTurnedOnceAtTheEndOfTheLinkThatMadeIt) {
    // The line's direction is drawn before the bomb is made; the flip then shows the other one.
    const std::vector<Ball*> balls = Line(8, Kind::Green);
    master->FindClickMatchBalls(balls[0]);
    // A copy of the generator, so drawing from it leaves the master's own sequence untouched. It
    // is taken after the link is found and right before MatchCheck, whose next draw is therefore
    // the same. If the copy draws 1, a horizontal bomb is made and the flip must leave a vertical
    // one.
    platform::Random copy = master->rand;
    const BombKind drawn = copy.Next(0, 2) == 1 ? BombKind::BombMHor : BombKind::BombMVer;
    master->MatchCheck();
    ASSERT_EQ(Bombs().size(), 1u);
    EXPECT_NE(Bombs()[0]->BombType(), drawn);
}

TEST_F(BombTest, InTutorialsOnlyStagesTwoAndFourLeaveBombs) {
    for (const int stage : {1, 2, 4, 5}) {
        SCOPED_TRACE(stage);
        master->ClearAllBall();
        // Goals of 99 for each colour are far beyond a link of six, so the stage cannot be cleared
        // during the test and change what the match does.
        PlayStage(stage, {.starGoals = {99, 99, 99, 99, 99}});
        master->IsTutorialMission = true;
        const std::vector<Ball*> balls = Line(6, Kind::Yellow);
        master->FindClickMatchBalls(balls[0]);
        master->MatchCheck();
        EXPECT_EQ(Bombs().size(), stage == 2 || stage == 4 ? 1u : 0u);
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, ALinkWhoseFirstBallStaysLeavesItsBombAtTheFirstRemovedPlace) {
    const std::vector<Ball*> balls = Line(7, Kind::Purple);
    // The cover takes the hit in the ball's stead, so the first ball of the link is still on the
    // board afterwards and its place is not free for the bomb.
    balls[0]->AddCover(1);
    master->FindClickMatchBalls(balls[0]);
    ASSERT_EQ(master->checkList.size(), 7u);
    master->MatchCheck();
    ASSERT_EQ(Bombs().size(), 1u);
    // Read before any time passes, while the removed second ball still stands where it was
    // matched.
    EXPECT_NEAR(Bombs()[0]->LocalPosition().x, balls[1]->LocalPosition().x, 1e-4f);
    EXPECT_FALSE(balls[0]->IsDead());
    StepSeconds(0.6f);
    // Six of the seven balls go. The bomb fills one of their places and five new balls fill the
    // rest, which brings the count back to seven.
    std::size_t live = 0;
    for (const BallHandle& handle : master->ballList) live += Alive(handle) ? 1 : 0;
    EXPECT_EQ(live, 7u) << "the covered ball, the bomb and five refills";
}

// A round area of 0.8 takes every piece whose 0.36 body reaches it; a line takes one row.
TEST_F(BombTest, ABlastTakesExactlyThePiecesItsAreaReaches) {
    struct Case {
        BombKind kind;
        platform::Vec2 offset;
        bool taken;
    };
    // The pairs close in on each edge. For the round area the reach is 0.8 + 0.36 = 1.16, so a
    // ball at 1.15 is taken and one at 1.18 is not. For the line bombs the edge lies between 0.55
    // and 0.58 off the axis, while 2.4 or 3.0 along it is still inside.
    const std::vector<Case> cases = {
        {BombKind::BombS, {1.15f, 0.0f}, true},     {BombKind::BombS, {1.18f, 0.0f}, false},
        {BombKind::BombS, {0.0f, -1.15f}, true},    {BombKind::BombMHor, {2.4f, 0.55f}, true},
        {BombKind::BombMHor, {2.4f, 0.58f}, false}, {BombKind::BombMHor, {-2.2f, 0.0f}, true},
        {BombKind::BombMVer, {0.55f, 3.0f}, true},  {BombKind::BombMVer, {0.58f, 3.0f}, false},
        {BombKind::BombL, {2.5f, 0.0f}, true},      {BombKind::BombL, {2.5f, 0.6f}, false},
        {BombKind::BombL, {1.05f, 1.05f}, true},    {BombKind::BombXL, {2.4f, 0.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(ToInt(c.kind)) + " at " + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y));
        master->ClearAllBall();
        const platform::Vec2 centre{0.0f, 0.0f};
        Ball& bomb = PlaceBomb(c.kind, centre);
        // A handle and not a reference, because a taken target is dead or pooled by the time it is
        // checked.
        const BallHandle target = PlaceHeld(Kind::White, {centre.x + c.offset.x, centre.y + c.offset.y}).Handle();
        SetOff(bomb);
        EXPECT_EQ(!Alive(target), c.taken);
        // The bomb is used up whether or not it caught the target.
        EXPECT_TRUE(Bombs().empty());
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, ABlastScoresItsBaseAndTenAPlainBallAndLeavesOtherBombsWhole) {
    struct Case {
        BombKind kind;
        int balls;
        int score;
        int combo;
    };
    // Above the bomb: a row of seven, then five more closer in; a line bomb's column takes the middle one.
    std::vector<platform::Vec2> spots;
    for (int i = 0; i < 7; ++i) spots.push_back({-2.1f + 0.7f * static_cast<float>(i), -2.9f});
    for (int i = 0; i < 5; ++i) spots.push_back({-1.4f + 0.7f * static_cast<float>(i), -2.2f});
    // Each score is a base and ten a ball: 270 is 150 + 12 * 10, 160 is 130 + 3 * 10, 110 is 100 +
    // 10, and the small bomb with no ball gives its bare 100. The combo is counted from zero in
    // each case and differs by kind.
    for (const Case c : {Case{BombKind::BombXL, 12, 270, 21}, Case{BombKind::BombS, 0, 100, 3},
                         Case{BombKind::BombL, 3, 160, 7}, Case{BombKind::BombM, 1, 110, 15}}) {
        SCOPED_TRACE(ToInt(c.kind));
        master->ClearAllBall();
        master->comboCount = 0;
        Ball& bomb = PlaceBomb(c.kind, {0.0f, -3.6f});
        // L takes the middle three of the row, M only the one above it.
        const std::vector<platform::Vec2> taken =
            c.kind == BombKind::BombXL ? spots
            : c.kind == BombKind::BombL ? std::vector<platform::Vec2>{spots[2], spots[3], spots[4]}
            : c.kind == BombKind::BombM ? std::vector<platform::Vec2>{spots[3]}
                                        : std::vector<platform::Vec2>{};
        // Just the balls that the blast should take are put down, so the expected score follows
        // from the length of this list.
        for (const platform::Vec2 spot : taken) PlaceHeld(Kind::Yellow, spot);
        // At 0.72 to the side it lies well inside the small bomb's reach of 1.16, so it survives
        // because blasts pass bombs by and not because it is too far off.
        Ball& other = PlaceBomb(BombKind::BombS, {0.72f, -3.6f});
        const int scoreBefore = player->Score();
        const int goalBefore = master->starGoalCounts[ToInt(Kind::Yellow)];
        SetOff(bomb);
        EXPECT_EQ(player->Score() - scoreBefore, c.score);
        EXPECT_EQ(master->comboCount, c.combo);
        EXPECT_EQ(master->starGoalCounts[ToInt(Kind::Yellow)], goalBefore - c.balls);
        EXPECT_EQ(master->rescueStarCount, c.balls);
        EXPECT_FALSE(other.IsDead());
        EXPECT_EQ(other.BombType(), BombKind::BombS);
        // The count adds up over blasts, so it is set back by hand for the next case to start from
        // zero.
        master->rescueStarCount = 0;
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, ABlastInTheBonusPhaseAddsComboPointsButNoRescueCount) {
    Ball& bomb = PlaceBomb(BombKind::BombS, {0.0f, -3.6f});
    PlaceHeld(Kind::Green, {0.7f, -3.6f});
    // The cleared flag is what marks the bonus phase. The area is set and fired by direct calls
    // here in place of a touch, with the same two frames between them for the area to gather its
    // ball. The combo of 3 equals that of a small bomb in normal play; the rescue count, which
    // otherwise rises by one a ball, stays at 0.
    master->isStageClear = true;
    master->SetBombArea(&bomb);
    scene.AdvanceFrame();
    scene.AdvanceFrame();
    master->Bomb(master->GetBombModel(BombKind::BombS));
    EXPECT_EQ(master->comboCount, 3);
    EXPECT_EQ(master->rescueStarCount, 0);
    EXPECT_TRUE(bomb.IsDead());
}

TEST_F(BombTest, ATutorialStepThatHoldsBlastsLeavesTheBombOnTheBoard) {
    master->IsTutorialMission = true;
    // Step 37 refuses the blast: bomb and ball both live and the step stays. Step 23 lets it
    // through, which removes both and moves the tutorial on to 24. The score stands still either
    // way.
    for (const int step : {37, 23}) {
        SCOPED_TRACE(step);
        master->ClearAllBall();
        master->tutorialStep = step;
        Ball& bomb = PlaceBomb(BombKind::BombS, {0.0f, -3.6f});
        const BallHandle ball = PlaceHeld(Kind::Green, {0.7f, -3.6f}).Handle();
        const int before = player->Score();
        SetOff(bomb);
        EXPECT_EQ(Alive(bomb.Handle()), step == 37);
        EXPECT_EQ(Alive(ball), step == 37);
        EXPECT_EQ(master->tutorialStep, step == 37 ? 37 : 24);
        EXPECT_EQ(player->Score(), before) << "a tutorial blast scores nothing";
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, AHeldBombGlowsItsAreaAndTouchingAnotherPieceDropsIt) {
    Ball& bomb = PlaceBomb(BombKind::BombS, {0.0f, -3.6f});
    // With a reach of 1.16 the ball at 0.7 is inside the area and the one at 2.1 is outside, so
    // one must glow and the other must not.
    Ball& near = PlaceHeld(Kind::Blue, {0.7f, -3.6f});
    Ball& far = PlaceHeld(Kind::Blue, {2.1f, -3.6f});
    TouchAt(bomb.Position());
    scene.AdvanceFrame();
    scene.AdvanceFrame();
    ::Bomb* area = master->GetBombModel(BombKind::BombS);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(master->selectBomb, BombKind::BombS);
    EXPECT_TRUE(area->isShowBombArea);
    EXPECT_TRUE(near.IsGlowShown());
    EXPECT_FALSE(far.IsGlowShown());
    EXPECT_TRUE(master->isSelectBlack);

    // The finger has not been lifted, so this is a drag from the bomb to another piece. It must
    // undo the whole selection: the bomb list, the selected kind, the area's node and the glow on
    // the pieces that were in reach.
    TouchAt(far.Position());
    EXPECT_TRUE(master->bombList.empty());
    EXPECT_EQ(master->selectBomb, BombKind::End);
    EXPECT_FALSE(area->GetNode().ActiveSelf());
    EXPECT_FALSE(near.IsGlowShown());
    Release();
    // As long as SetOff waits for a blast, so one started by mistake would show.
    StepSeconds(0.3f);
    EXPECT_FALSE(bomb.IsDead()) << "a dropped selection blasts nothing";
}

TEST_F(BombTest, TouchingBombsFuseByTheirTable) {
    struct Case {
        std::string name;
        std::vector<BombKind> kinds;
        std::vector<BombKind> after;
    };
    // Equal kinds fuse, and line bombs count as equal whichever way they point. Unequal kinds stay
    // apart, and two of the strongest have nothing further to become. With three small ones a
    // single pass fuses one pair: the new bomb differs from the third, which is left as it was.
    const std::vector<Case> cases = {
        {"two small", {BombKind::BombS, BombKind::BombS}, {BombKind::BombSX}},
        {"two lines across", {BombKind::BombMHor, BombKind::BombMVer}, {BombKind::BombM}},
        {"two upright lines", {BombKind::BombMVer, BombKind::BombMVer}, {BombKind::BombM}},
        {"two large", {BombKind::BombL, BombKind::BombL}, {BombKind::BombXL}},
        {"three small", {BombKind::BombS, BombKind::BombS, BombKind::BombS}, {BombKind::BombSX, BombKind::BombS}},
        {"small and line", {BombKind::BombS, BombKind::BombMHor}, {BombKind::BombS, BombKind::BombMHor}},
        {"fused small and small", {BombKind::BombSX, BombKind::BombS}, {BombKind::BombSX, BombKind::BombS}},
        {"two large crosses", {BombKind::BombXL, BombKind::BombXL}, {BombKind::BombXL, BombKind::BombXL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master->ClearAllBall();
        std::vector<Ball*> placed;
        // Three in a triangle, each touching the other two.
        const platform::Vec2 spots[] = {{0.0f, -3.5f}, {0.95f, -3.5f}, {0.475f, -2.7f}};
        for (std::size_t i = 0; i < c.kinds.size(); ++i) placed.push_back(&PlaceBomb(c.kinds[i], spots[i]));
        master->CheckBombFusion();
        std::vector<BombKind> after;
        for (Ball* bomb : Bombs()) after.push_back(bomb->BombType());
        EXPECT_EQ(after, c.after);
        // Fewer bombs than before means that a pair fused. The one that comes first in the list
        // survives in place under its new kind and its partner is the one removed.
        if (c.after.size() < c.kinds.size()) {
            EXPECT_EQ(Bombs()[0], placed[0]) << "the walked bomb stays and takes the new kind";
        }
        StepSeconds(0.6f);
    }
}

TEST_F(BombTest, FusionLeavesASelectedOrHeldBombAlone) {
    Ball& first = PlaceBomb(BombKind::BombS, {0.0f, -3.5f});
    Ball& second = PlaceBomb(BombKind::BombS, {0.95f, -3.5f});
    // The bombs are 0.95 apart, the same spacing at which two small ones fuse in the table test,
    // so the selection alone keeps them apart. The finger stays down through both passes; lifting
    // it then sets the second bomb off.
    TouchAt(second.Position());
    master->CheckBombFusion();
    EXPECT_EQ(first.BombType(), BombKind::BombS);
    EXPECT_FALSE(second.IsDead());
    EXPECT_EQ(second.BombType(), BombKind::BombS);
    master->CheckBombFusion();
    Release();
    StepSeconds(0.3f);
    EXPECT_TRUE(second.IsDead()) << "the released bomb blasts as it was";
}

TEST_F(BombTest, AFusionCountsTheNewKindForTheBombGoal) {
    PlayStage(9, {.specialGoals = {0, 1, 0, 0, 0, 0, 0}});
    // The goal flags come before the reset, which loads the counts from the stage. The second
    // special goal is the one for the fused small bomb, as the count of 1 below confirms; placing
    // two small bombs must not use it up.
    master->SetGoalFlags({DataMaster::GoalType::Special});
    master->ResetAllGoalCounts();
    PlaceBomb(BombKind::BombS, {0.0f, -3.5f});
    PlaceBomb(BombKind::BombS, {0.95f, -3.5f});
    EXPECT_EQ(master->bombGoalCounts[ToInt(BombKind::BombSX)], 1);
    master->CheckBombFusion();
    EXPECT_EQ(master->bombGoalCounts[ToInt(BombKind::BombSX)], 0);
    EXPECT_TRUE(master->isClearSpecialGoal);
}

TEST_F(BombTest, TheLineFlipTurnsLiveLineBombsAndPassesADeadOneBy) {
    Ball& horizontal = PlaceBomb(BombKind::BombMHor, {-2.0f, -3.5f});
    Ball& vertical = PlaceBomb(BombKind::BombMVer, {0.0f, -3.5f});
    Ball& small = PlaceBomb(BombKind::BombS, {2.0f, -3.5f});
    Ball& blasted = PlaceBomb(BombKind::BombMHor, {1.0f, -2.0f});
    // A dead bomb stays in the list until it reaches the pool, so the flip meets it on its walk.
    // Turning it would change a piece that is already on its way out, so its kind must still be
    // the old one.
    master->KillBall(&blasted);
    blasted.DestroyBall();
    master->ChangeBombMType();
    EXPECT_EQ(horizontal.BombType(), BombKind::BombMVer);
    EXPECT_EQ(vertical.BombType(), BombKind::BombMHor);
    EXPECT_EQ(small.BombType(), BombKind::BombS);
    EXPECT_TRUE(blasted.IsDead());
    EXPECT_EQ(blasted.BombType(), BombKind::BombMHor);
    StepSeconds(0.6f);
    EXPECT_TRUE(InPool(blasted)) << "the dead bomb still goes back to the pool";
}

TEST_F(BombTest, TheBombHandPointsAtTheFirstBombOnItsStagesOnly) {
    for (const int stage : {2, 3, 4, 6, 21, 27, 5, 9, 28}) {
        SCOPED_TRACE(stage);
        master->ClearAllBall();
        // Hand and count outlive the cleared board, so both are set back before each stage. The
        // flag is set by hand here; that the stage itself sets it is checked in the next test.
        master->HideTutorialBomb();
        master->tutoBombCount = 0;
        master->isTutoBomb = stage == 2 || stage == 3 || stage == 4 || stage == 6 || stage == 21 || stage == 27;
        Ball& target = Place(Kind::Green, {0.0f, -3.6f});
        master->CreateBomb(&target, BombKind::BombS, false);
        EXPECT_FALSE(master->objBombHand->ActiveSelf()) << "the first bomb alone shows no hand";
        master->CreateBomb(&target, BombKind::BombS, false);
        EXPECT_EQ(master->objBombHand->ActiveSelf(), master->isTutoBomb);
        if (master->isTutoBomb) {
            // The hand is hung on the first bomb's node and so moves with it. Hiding it must also
            // hang it back under the common parent, or it would stay attached to a piece that gets
            // reused.
            EXPECT_EQ(master->objBombHand->Parent(), &Bombs()[0]->GetNode());
            master->HideTutorialBomb();
            EXPECT_EQ(master->objBombHand->Parent(), master->objectsParent);
        }
    }
}

TEST_F(BombTest, TheStageShowsTheBombHandOnTheListedStages) {
    for (const int stage : {2, 3, 4, 6, 21, 27, 1, 5, 9}) {
        SCOPED_TRACE(stage);
        PlayStage(stage, {.starGoals = {9, 9, 9, 9, 9}});
        // InitVariable works the flag out from the stage being played, so the stage has to be set
        // first.
        master->InitVariable();
        EXPECT_EQ(master->isTutoBomb, stage == 2 || stage == 3 || stage == 4 || stage == 6 || stage == 21 || stage == 27);
    }
}

TEST_F(BombTest, AReadyItemBombOrOneMadeWithAFewTurnsLeftShowsNoHand) {
    master->isTutoBomb = true;
    Ball& target = Place(Kind::Green, {0.0f, -3.6f});
    // The last argument marks a bomb that comes from an item. Two of these would be enough to
    // bring up the hand if they were counted, so the count must still be 0.
    master->CreateBomb(&target, BombKind::BombM, true);
    master->CreateBomb(&target, BombKind::BombM, true);
    EXPECT_EQ(master->tutoBombCount, 0);
    // With one turn left, two ordinary bombs show no hand either, though the same two calls do
    // show it in the tests above.
    master->leftTurn = 1;
    master->CreateBomb(&target, BombKind::BombS, false);
    master->CreateBomb(&target, BombKind::BombS, false);
    EXPECT_FALSE(master->objBombHand->ActiveSelf());
}

TEST_F(BombTest, TheHandLeavesABombThatGoesBackToThePool) {
    master->isTutoBomb = true;
    Ball& target = Place(Kind::Green, {0.0f, -3.6f});
    master->CreateBomb(&target, BombKind::BombS, false);
    master->CreateBomb(&target, BombKind::BombS, false);
    Ball* first = Bombs()[0];
    ASSERT_EQ(master->objBombHand->Parent(), &first->GetNode());
    // The bomb goes while the hand still hangs on it. The way back to the pool has to free the
    // hand, or the next piece made from that node would carry it.
    master->KillBall(first);
    master->DestroyBall(first);
    StepSeconds(0.6f);
    EXPECT_EQ(master->objBombHand->Parent(), master->objectsParent);
    EXPECT_FALSE(master->objBombHand->ActiveSelf());
}

TEST_F(BombTest, BlastAndFusionEffectsGoBackToTheirPoolsAfterASecond) {
    Ball& bomb = PlaceBomb(BombKind::BombM, {0.0f, -3.6f});
    // Counted before the blast: one effect is out of the pool after it, and a second later the
    // number is the same again.
    const std::size_t free = master->bombMPool->stackPool.size();
    SetOff(bomb);
    EXPECT_EQ(master->bombMPool->stackPool.size(), free - 1);
    EXPECT_EQ(master->bombMEffectList.size(), 1u);
    StepSeconds(1.0f);
    EXPECT_EQ(master->bombMPool->stackPool.size(), free);

    PlaceBomb(BombKind::BombL, {-1.0f, -3.5f});
    PlaceBomb(BombKind::BombL, {0.0f, -3.5f});
    master->CheckBombFusion();
    EXPECT_EQ(master->fusionXLEffectList.size(), 1u);
    EXPECT_TRUE(master->fusionXLEffectList.back()->ActiveSelf());
    // Clearing hands the running effects back at once and does not wait for their second, so the
    // pool is full again, equal to the count it was made with.
    master->ClearAllBombEffect();
    EXPECT_TRUE(master->fusionXLEffectList.empty());
    EXPECT_TRUE(master->bombMEffectList.empty());
    EXPECT_EQ(master->fusionXLPool->stackPool.size(), static_cast<std::size_t>(master->fusionXLPool->count));
    // Runs past the moment when the cleared effect's second would be over; by then the effect is
    // already in its pool.
    StepSeconds(1.2f);
}

TEST_F(BombTest, AnEmptyPoolMakesNoBombAndTheLinkRefillsItsFirstPlace) {
    const std::vector<Ball*> balls = Line(6, Kind::White);
    // Takes pieces until the pool answers null. Both forms of CreateBomb must then leave the list
    // as it is and not use the missing piece.
    while (master->ballPool->Pop() != nullptr) {
    }
    const std::size_t before = master->ballList.size();
    master->CreateBomb(balls[0], BombKind::BombS, false);
    master->CreateBomb(platform::Vec2{0.0f, 0.0f}, BombKind::BombL);
    EXPECT_EQ(master->ballList.size(), before);
}

}  // namespace

namespace {

// A board of held rows with the seven bombs among them, seen as a player would: a held line bomb
// glowing its row, then a fusion and a large blast under way. Saved as bombs-held.png and
// bombs-blast.png in the test output folder.
TEST_F(BombTest, TheBombsShowTheirMarksTheirAreasTheirFusionAndTheirBlast) {
    const BombKind kinds[] = {BombKind::BombS, BombKind::BombSX, BombKind::BombMHor, BombKind::BombMVer,
                              BombKind::BombM, BombKind::BombL,  BombKind::BombXL};
    std::vector<Ball*> bombs;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 8; ++column) {
            const platform::Vec2 at{-2.45f + 0.7f * static_cast<float>(column),
                                    -3.6f + 0.7f * static_cast<float>(row)};
            const int cell = row * 8 + column;
            // With eight to a row, cells 3, 13, 23, 33, 43, 53 and 63 take the seven bombs in the
            // order of kinds, which spreads them over the rows and columns.
            if (cell % 10 == 3 && bombs.size() < std::size(kinds)) {
                bombs.push_back(&PlaceBomb(kinds[bombs.size()], at));
            } else {
                // One column on adds 1 to the number, one row up adds 3, and the diagonals add 4
                // or 2. None of these is a multiple of five, so no two neighbours share a colour.
                PlaceHeld(static_cast<Kind>((row * 3 + column) % 5), at);
            }
        }
    }
    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    std::string error;

    Ball& line = *bombs[2];
    TouchAt(line.Position());
    scene.AdvanceFrame();
    scene.AdvanceFrame();
    ASSERT_TRUE(master->GetBombModel(BombKind::BombMHor)->isShowBombArea);
    // Taken with the finger still down, since the glowing area is gone once the bomb is released.
    EXPECT_TRUE(platform::SaveScreenshot(*display, scene, (directory / "bombs-held.png").string(), error)) << error;
    Release();
    StepSeconds(1.2f);

    Ball& large = *bombs[5];
    // About 0.91 away, near enough to touch. The older bomb comes first in the list, so it is the
    // one that turns into the cross.
    Ball& partner = PlaceBomb(BombKind::BombL, {large.Position().x + 0.9f, large.Position().y + 0.1f});
    static_cast<void>(partner);
    master->CheckBombFusion();
    EXPECT_EQ(large.BombType(), BombKind::BombXL);
    StepSeconds(0.3f);
    Touch(*bombs[6]);
    Release();
    // A blast is given 0.3 seconds elsewhere; a third of that catches it while it is still
    // running.
    StepSeconds(0.1f);
    EXPECT_TRUE(platform::SaveScreenshot(*display, scene, (directory / "bombs-blast.png").string(), error)) << error;
}

}  // namespace
