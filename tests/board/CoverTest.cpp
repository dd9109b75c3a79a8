/*
 * Exercises the covers a ball can carry (jelly, star cover, frog, web) and ice, along with the
 * booster that breaks balls. Hits go through AttackJelly, which peels layers and moves goal
 * counters, while CheckDiffuceBlock is the step in which ice and frogs take over neighbours. That
 * step is called directly to control its count, and the last test shows that resolving a link runs
 * it as well. Goal counters, cover lists and frog counters are all kept on master, so tests that
 * loop over cases must reset them between rows.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "board/LinkFixture.h"
#include "platform/PhysicsBody.h"
#include "support/BoardPieces.h"

namespace {

using Goal = DataMaster::GoalType;

// Above zero, so that a counter can move both ways: a removed cover lowers it and a spread raises
// it, whereas a met goal at 0 stays put.
constexpr int goalStart = 5;

class CoverTest : public LinkFixture {
protected:
    CoverTest() {
        master->SetGoalFlags({Goal::Star, Goal::Jelly, Goal::Frog, Goal::SpiderWeb, Goal::Ice});
        master->jellyGoalCount = master->leftFrogCount = master->leftWebCount = master->leftIceCount = goalStart;
    }

    Ball& Put(platform::Vec2 place, const std::function<void(Ball&)>& dress) {
        return testing_support::PlacePiece(*master, place, dress);
    }
    // Builds a green ball and then puts the frog over it. The level sets how often the frog
    // spreads, from 1, the slowest, to 3, on each step.
    Ball& Frog(platform::Vec2 place, int level) {
        return Put(place, [level](Ball& b) {
            b.InitBall(Kind::Green, 1);
            b.AddFrog(level, false);
        });
    }
    Ball& Ice(platform::Vec2 place) {
        return Put(place, [](Ball& b) {
            b.InitBall(Kind::White, 1);
            b.ChangeIceBlock(0);
        });
    }
    int FrogsOn(const std::vector<Ball*>& balls) const {
        return static_cast<int>(std::ranges::count_if(balls, [](const Ball* b) { return b->isCoverFrog; }));
    }
};

// One kind of cover and what to expect of it. dress builds the piece and goal reads the counter
// that belongs to its cover, so one loop can serve all rows.
struct LayerRow {
    const char* name;
    std::function<void(Ball&)> dress;
    std::function<int(const GameMaster&)> goal;
    // Hit points and goal counter after each hit.
    std::vector<std::pair<int, int>> afterHits;
};

// Traced for double jelly: it starts at 2, the first hit leaves 1 with the goal still at 5, and
// the second leaves 0 and lowers the goal to 4. The double star cover drops from 3 straight to 0
// and never touches the jelly goal. A hit on a ball already bare changes neither value but still
// scores 20.
TEST_F(CoverTest, EachHitTakesOneLayerOffAndTheLastLowersTheCoversGoal) {
    using K = DataMaster::BallType;
    const LayerRow rows[] = {
        {"double jelly", [](Ball& b) { b.InitBall(K::Blue, 1); b.AddCover(2); },
         [](const GameMaster& m) { return m.jellyGoalCount; }, {{1, 5}, {0, 4}}},
        {"jelly", [](Ball& b) { b.InitBall(K::Blue, 1); b.AddCover(1); },
         [](const GameMaster& m) { return m.jellyGoalCount; }, {{0, 4}, {0, 4}}},
        {"double star cover", [](Ball& b) { b.InitBall(K::Yellow, 1); b.AddCover(4); },
         [](const GameMaster& m) { return m.jellyGoalCount; }, {{3, 5}, {0, 5}}},
        {"frog", [](Ball& b) { b.InitBall(K::Green, 1); b.AddFrog(3, false); },
         [](const GameMaster& m) { return m.leftFrogCount; }, {{0, 4}}},
        {"two-hit web", [](Ball& b) { b.InitBall(K::Purple, 1); b.AddWeb(2); },
         [](const GameMaster& m) { return m.leftWebCount; }, {{1, 5}, {0, 4}}},
        // Mended: a plain ball keeps 0 hit points.
        {"plain ball", [](Ball& b) { b.InitBall(K::White, 1); },
         [](const GameMaster& m) { return m.jellyGoalCount; }, {{0, 5}, {0, 5}}},
    };
    for (const LayerRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows have lowered these, and each row's expected values count down from 5.
        master->jellyGoalCount = master->leftFrogCount = master->leftWebCount = goalStart;
        Ball& ball = Put({0.0f, -3.6f}, row.dress);
        int hit = 0;
        for (const auto& [hp, goal] : row.afterHits) {
            SCOPED_TRACE(++hit);
            const int before = player->Score();
            master->AttackJelly(&ball, true);
            EXPECT_EQ(ball.Hp(), hp);
            EXPECT_EQ(row.goal(*master), goal);
            EXPECT_EQ(player->Score() - before, 20);
            EXPECT_FALSE(ball.IsDead());
        }
        EXPECT_FALSE(ball.isCoverFrog);
        EXPECT_FALSE(ball.isCoverWeb);
        // With its last cover gone, the ball's body must no longer be held in place.
        EXPECT_FALSE(physics->Held(ball.rigid->Id()));
        // Gives the piece back so that the next row can use the same spot.
        master->ReturnBall(&ball);
    }
    EXPECT_TRUE(master->jellyList.empty());
    EXPECT_TRUE(master->frogList.empty());
    EXPECT_TRUE(master->webList.empty());
}

TEST_F(CoverTest, ADoubleJellyInALinkLosesALayerAndStaysOnTheBoard) {
    const std::vector<Ball*> link = Line(4, Kind::Blue);
    link[1]->AddCover(2);
    // The cover went on after the ball was placed, so the test enters the ball in the jelly list
    // itself.
    master->jellyList.push_back(link[1]->Handle());
    const int before = player->Score();
    Touch(*link[0]);
    // A jelly-covered ball still joins a link of its own colour; without that, the release would
    // prove nothing about its layer.
    ASSERT_EQ(master->checkList.size(), 4u);
    Release();
    EXPECT_EQ(link[1]->Hp(), 1);
    EXPECT_FALSE(link[1]->IsDead());
    EXPECT_EQ(master->jellyGoalCount, goalStart);
    // 40 for the three plain balls, 20 for the layer.
    EXPECT_EQ(player->Score() - before, 60);
}

TEST_F(CoverTest, TheBoosterBreaksAPlainBallForItsColourGoalButNeverASaucerOrAReaper) {
    // Only index 2, the blue goal, is open, so breaking one blue ball must bring it from 3 to 2.
    master->starGoalCounts = master->starGoalCountsMax = {0, 0, 3, 0, 0};
    master->isClearAllStarGoal = true;
    Ball& ball = Place(Kind::Blue, {0.0f, -3.6f});
    const int before = player->Score();
    const std::size_t pieces = master->ballList.size();
    master->BreakBall(&ball, true);
    EXPECT_TRUE(ball.IsDead());
    EXPECT_EQ(player->Score() - before, 10);
    EXPECT_EQ(master->starGoalCounts[2], 2);
    // The break leaves ballList one entry longer, not shorter, even though a ball has just died.
    EXPECT_EQ(master->ballList.size(), pieces + 1);

    Ball& saucer = Put({1.0f, -3.6f}, [](Ball& b) { b.InitUFO(2, 1, 0); });
    Ball& reaper = Put({2.0f, -3.6f}, [](Ball& b) {
        b.InitLink();
        b.InitReaperBall(std::array<bool, 5>{}, 1, 0, 0, 0);
    });
    master->BreakBall(&saucer, true);
    master->BreakBall(&reaper, true);
    // A null piece is accepted and ignored, so the score stays at the 10 points of the one plain
    // ball.
    master->BreakBall(nullptr, true);
    EXPECT_FALSE(saucer.IsDead());
    EXPECT_FALSE(reaper.IsDead());
    EXPECT_EQ(player->Score() - before, 10);
}

TEST_F(CoverTest, IceFreezesOneNeighbourPerStepAndNeverAMarkedOrCoveredOne) {
    Ice({-2.45f, -3.6f});
    Ball& marked = Place(Kind::Blue, {-1.75f, -3.6f});
    // The ice at the far left has this ball as its only neighbour, so the mark alone keeps it from
    // freezing.
    marked.MarkBall(0);
    Ice({1.05f, -3.6f});
    Ball& left = Place(Kind::Blue, {0.35f, -3.6f});
    Ball& right = Place(Kind::Blue, {1.75f, -3.6f});
    Place(Kind::Blue, {-1.05f, -3.6f}).AddCover(1);

    master->CheckDiffuceBlock();
    // Two ice blocks were placed and one ball froze, which makes 3; the ice goal rises with it
    // from 5 to 6.
    EXPECT_EQ(master->iceList.size(), 3u);
    EXPECT_EQ(master->leftIceCount, goalStart + 1);
    EXPECT_FALSE(marked.isIceBall);
    // Exactly one of the two froze. Which one is left open, so the test must not name a side.
    EXPECT_NE(left.isIceBall, right.isIceBall);
    master->CheckDiffuceBlock();
    EXPECT_TRUE(left.isIceBall && right.isIceBall);
    EXPECT_EQ(master->iceList.size(), 4u);
}

// Level 1 spreads on every third step, level 2 on every second and level 3 on each one. Six steps
// against six plain balls mean that even level 3 does not run out of targets.
TEST_F(CoverTest, FrogsSpreadAtTheirLevelsPace) {
    const struct {
        int level;
        std::vector<int> spreadOnSteps;
    } rows[] = {{1, {3, 6}}, {2, {2, 4, 6}}, {3, {1, 2, 3, 4, 5, 6}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        master->ClearAllBall();
        master->frogList.clear();
        // A count left over from the previous row would make this row's first spread come early.
        master->frogCounter1 = master->frogCounter2 = 0;
        master->leftFrogCount = goalStart;
        // One frog far left, a line of plain balls on its right for it to take one by one: each
        // new frog is of the same level and may spread in turn.
        Frog({-2.45f, -3.6f}, row.level);
        const std::vector<Ball*> plain = {&Place(Kind::Blue, {-1.75f, -3.6f}), &Place(Kind::Blue, {-1.05f, -3.6f}),
                                          &Place(Kind::Blue, {-0.35f, -3.6f}), &Place(Kind::Blue, {0.35f, -3.6f}),
                                          &Place(Kind::Blue, {1.05f, -3.6f}), &Place(Kind::Blue, {1.75f, -3.6f})};
        std::vector<int> spread;
        for (int step = 1; step <= 6; ++step) {
            const int before = FrogsOn(plain);
            master->CheckDiffuceBlock();
            const int after = FrogsOn(plain);
            // However many frogs stand in the line by now, a step adds at most one.
            EXPECT_LE(after - before, 1);
            if (after > before) spread.push_back(step);
        }
        EXPECT_EQ(spread, row.spreadOnSteps);
        // New frogs raise the goal: level 3 goes from 5 to 11, level 1 only to 7.
        EXPECT_EQ(master->leftFrogCount, goalStart + static_cast<int>(row.spreadOnSteps.size()));
        for (const Ball* ball : plain) {
            if (!ball->isCoverFrog) continue;
            EXPECT_EQ(ball->frogType, row.level);
            EXPECT_EQ(ball->Hp(), 1);
        }
    }
}

// All three levels are due in the same step: the counters at 2 and 1 are each one short of their
// turn, and level 3 is always due. Only level 1 spreads, although its frog was placed last. Both
// counters still return to 0, so level 2 loses its turn instead of keeping it for the next step.
TEST_F(CoverTest, TheFrogWalkIsSharedSoALateSpreadStopsTheLevelsAfterIt) {
    Frog({-2.45f, -3.6f}, 2);
    Ball& byTwo = Place(Kind::Blue, {-1.75f, -3.6f});
    Frog({-2.45f, -1.0f}, 3);
    Ball& byThree = Place(Kind::Blue, {-1.75f, -1.0f});
    Frog({2.45f, -3.6f}, 1);
    Ball& byOne = Place(Kind::Blue, {1.75f, -3.6f});
    master->frogCounter1 = 2;
    master->frogCounter2 = 1;
    master->CheckDiffuceBlock();
    EXPECT_TRUE(byOne.isCoverFrog);
    EXPECT_FALSE(byTwo.isCoverFrog);
    EXPECT_FALSE(byThree.isCoverFrog);
    EXPECT_EQ(master->frogCounter1, 0);
    EXPECT_EQ(master->frogCounter2, 0);
}

TEST_F(CoverTest, TheCountersStartAfreshOnceNoFrogIsLeftAndNothingSpreadsAfterTheClear) {
    Ball& frog = Frog({-2.45f, -3.6f}, 1);
    Ball& next = Place(Kind::Blue, {-1.75f, -3.6f});
    master->CheckDiffuceBlock();
    master->CheckDiffuceBlock();
    // One more step would have made this frog spread.
    EXPECT_EQ(master->frogCounter1, 2);
    master->AttackJelly(&frog, false);
    EXPECT_TRUE(master->frogList.empty());
    // With no frog left, the step resets the count, so a later frog starts a full wait of its own.
    master->CheckDiffuceBlock();
    EXPECT_EQ(master->frogCounter1, 0);

    // Level 3 would spread on the very next step, and the ice has a free neighbour too, so only
    // the cleared stage can hold them back.
    Frog({2.45f, -3.6f}, 3);
    Ball& other = Place(Kind::Blue, {1.75f, -3.6f});
    Ice({0.0f, -3.6f});
    Ball& byIce = Place(Kind::Blue, {0.7f, -3.6f});
    master->isStageClear = true;
    master->CheckDiffuceBlock();
    EXPECT_FALSE(other.isCoverFrog);
    EXPECT_FALSE(next.isCoverFrog);
    EXPECT_FALSE(byIce.isIceBall);
}

TEST_F(CoverTest, AMetGoalsCounterNeverMovesAgainWhenFrogsAndIceSpread) {
    Frog({-2.45f, -3.6f}, 3);
    Ball& byFrog = Place(Kind::Blue, {-1.75f, -3.6f});
    Ice({2.45f, -3.6f});
    Ball& byIce = Place(Kind::Blue, {1.75f, -3.6f});
    master->leftFrogCount = master->leftIceCount = 0;
    // Turns the zero counters into met goals; the flags must be set before the spread for the
    // counters to stay still.
    master->CheckCompleteAll();
    ASSERT_TRUE(master->isClearFrogGoal && master->isClearIceGoal);
    master->CheckDiffuceBlock();
    // The spread itself goes on as usual, and only the counting stops. With the goals open, each
    // counter would have risen by one.
    EXPECT_TRUE(byFrog.isCoverFrog);
    EXPECT_TRUE(byIce.isIceBall);
    EXPECT_EQ(master->leftFrogCount, 0);
    EXPECT_EQ(master->leftIceCount, 0);
    EXPECT_TRUE(master->isClearFrogGoal && master->isClearIceGoal);
}

// Goes through touch and release with no direct call to the spreading step, so it fails if
// resolving a link stops running that step.
TEST_F(CoverTest, AResolvedLinkRunsTheSpreadingStep) {
    const std::vector<Ball*> link = Line(3, Kind::Yellow);
    Ice({2.45f, -3.6f});
    Ball& byIce = Place(Kind::Blue, {1.75f, -3.6f});
    Touch(*link[0]);
    Release();
    EXPECT_TRUE(byIce.isIceBall);
}

}  // namespace
