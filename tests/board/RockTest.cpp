/*
 * Tests the pieces that links and blasts wear down: rocks, bat and ghost boxes, colour and key
 * boxes, snowballs, ice and breakable walls. The fixture writes the goal counters by hand, and a
 * table then takes one piece after another through a series of hits, comparing hit points, score
 * and goal after each. Link hits go through LinkHit, which also starts the removal pass, while
 * blasts call the attack on the master directly. Removal and freezing take time, so the tests step
 * the scene before reading those results.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/LinkFixture.h"
#include "support/BoardPieces.h"

namespace {

using Goal = DataMaster::GoalType;

// High enough that no row of the hit table empties a counter: the open key box takes the most,
// four keys, and goes from 5 to 1.
constexpr int goalStart = 5;

class RockTest : public LinkFixture {
protected:
    RockTest() {
        master->SetGoalFlags({Goal::Rock, Goal::Bat, Goal::Ghost, Goal::Ice, Goal::GoldKey, Goal::ColorBox});
        master->rockGoalCount = master->batGoalCount = master->ghostGoalCount = goalStart;
        master->leftIceCount = master->leftGoldKeyCount = goalStart;
        master->colorBoxGoalCounts = master->colorBoxGoalCountsMax = {goalStart, goalStart, goalStart, goalStart, goalStart};
    }

    Ball& Put(platform::Vec2 place, const std::function<void(Ball&)>& dress) {
        return testing_support::PlacePiece(*master, place, dress);
    }

    // The link hit as link resolution runs it, removal pass included.
    void LinkHit(Ball& piece) {
        // The piece is listed by hand, as a selection would have marked it, and the list is
        // emptied after the attack so nothing stays marked.
        master->rockCheckList = {piece.Handle()};
        master->AttackRockByLink(&piece);
        master->rockCheckList.clear();
        // std::exchange hands the dead pieces over and leaves the list empty in one step, so a
        // second LinkHit in the same test does not pass them to the removal again.
        master->StartSequence(master->DestroyBallPlay(std::exchange(master->deadList, {}), false, false));
    }

    // Three blue balls in a row at the bottom left, touching nothing else.
    std::vector<Ball*> BlueLink() { return Line(3, Kind::Blue); }
};

enum class Hit { Link, Blast };
// Whole means still on the board as a rock-kind piece, Broken means its handle no longer resolves,
// and Thawed means the same piece lives on as the ball it was before it froze.
enum class After { Whole, Broken, Thawed };
// Expected state after one hit. The score is what this hit alone adds, the goal is the counter's
// value by then, and hp is compared only for Whole, so the 0 in Broken and Thawed steps has no
// effect.
struct HitStep {
    Hit hit;
    int hp;
    int score;
    int goal;
    After after = After::Whole;
};
struct HitRow {
    const char* name;
    std::function<void(Ball&)> dress;
    std::function<int(const GameMaster&)> goal;
    std::vector<HitStep> steps;
};

// The snowball row reads this counter to show that nothing moves: the piece breaks and the count
// stays at 5.
int RockGoal(const GameMaster& m) { return m.rockGoalCount; }
int BatGoal(const GameMaster& m) { return m.batGoalCount; }
int GhostGoal(const GameMaster& m) { return m.ghostGoalCount; }
int IceGoal(const GameMaster& m) { return m.leftIceCount; }
int KeyGoal(const GameMaster& m) { return m.leftGoldKeyCount; }
int BlueBoxGoal(const GameMaster& m) { return m.colorBoxGoalCounts[2]; }

TEST_F(RockTest, EachHitChangesHitPointsScoreAndGoalAsItsKindSays) {
    using K = DataMaster::BallType;
    // A rock still stands at 0 hit points and breaks on the next hit: InitRock(1) goes 1, 0,
    // broken. A breakable wall breaks on reaching 0, so one of 3 goes 2, 1, broken. A link hit
    // scores 20 whether or not the piece breaks; a blast scores 20 when it breaks one, and nothing
    // for thawing ice. Where a goal counts the piece, it drops on the last hit; a key box instead
    // gives up a key per hit once uncovered, its hit points staying at 1.
    const HitRow rows[] = {
        {"rock of 1 by links", [](Ball& b) { b.InitRock(1); }, RockGoal,
         {{Hit::Link, 0, 20, 5}, {Hit::Link, 0, 20, 4, After::Broken}}},
        {"rock of 1 by blasts", [](Ball& b) { b.InitRock(1); }, RockGoal,
         {{Hit::Blast, 0, 0, 5}, {Hit::Blast, 0, 20, 4, After::Broken}}},
        {"box-covered rock", [](Ball& b) { b.InitRock(0); b.AddRockCover(false); }, RockGoal,
         {{Hit::Link, 0, 20, 5}, {Hit::Link, 0, 20, 5}, {Hit::Blast, 0, 0, 5}, {Hit::Link, 0, 20, 4, After::Broken}}},
        {"double box-covered rock of 2", [](Ball& b) { b.InitRock(2); b.AddRockCover(true); }, RockGoal,
         {{Hit::Blast, 2, 0, 5}, {Hit::Blast, 2, 0, 5}, {Hit::Blast, 1, 0, 5}, {Hit::Blast, 0, 0, 5},
          {Hit::Blast, 0, 20, 4, After::Broken}}},
        {"bat box", [](Ball& b) { b.InitBatBoxBall(1, 0); }, BatGoal,
         {{Hit::Link, 0, 20, 5}, {Hit::Blast, 0, 20, 4, After::Broken}}},
        {"covered ghost box", [](Ball& b) { b.InitBatBoxBall(0, 1); b.AddBatBoxCover(false); }, GhostGoal,
         {{Hit::Link, 0, 20, 5}, {Hit::Blast, 0, 0, 5}, {Hit::Link, 0, 20, 4, After::Broken}}},
        {"blue colour box", [](Ball& b) { b.InitColorBoxBall(1, 2); }, BlueBoxGoal,
         {{Hit::Link, 0, 20, 5}, {Hit::Link, 0, 20, 4, After::Broken}}},
        {"blue colour box by blasts", [](Ball& b) { b.InitColorBoxBall(1, 2); b.AddColorBoxCover(false); }, BlueBoxGoal,
         {{Hit::Blast, 1, 0, 5}, {Hit::Blast, 0, 0, 5}, {Hit::Blast, 0, 20, 4, After::Broken}}},
        {"blue colour bat counts for bats", [](Ball& b) { b.InitColorBatBoxBall(0, 0, 2); }, BatGoal,
         {{Hit::Blast, 0, 20, 4, After::Broken}}},
        {"snowball counts for nothing", [](Ball& b) { b.InitSnowBall(); }, RockGoal,
         {{Hit::Link, 1, 20, 5}, {Hit::Blast, 0, 0, 5}, {Hit::Link, 0, 20, 5, After::Broken}}},
        {"ice of 0 by a link", [](Ball& b) { b.InitBall(K::Purple, 1); b.ChangeIceBlock(0); }, IceGoal,
         {{Hit::Link, 0, 20, 4, After::Thawed}}},
        {"ice of 0 by a blast", [](Ball& b) { b.InitBall(K::Purple, 1); b.ChangeIceBlock(0); }, IceGoal,
         {{Hit::Blast, 0, 0, 4, After::Thawed}}},
        {"ice of 2", [](Ball& b) { b.InitBall(K::Purple, 1); b.ChangeIceBlock(2); }, IceGoal,
         {{Hit::Blast, 1, 0, 5}, {Hit::Link, 0, 20, 5}, {Hit::Link, 0, 20, 4, After::Thawed}}},
        {"open key box", [](Ball& b) { b.InitColorKeyBoxBall(6); }, KeyGoal,
         {{Hit::Link, 1, 20, 4}, {Hit::Blast, 1, 0, 3}, {Hit::Link, 1, 20, 2}, {Hit::Blast, 1, 0, 1}}},
        {"key box under two covers", [](Ball& b) { b.InitColorKeyBoxBall(18); }, KeyGoal,
         {{Hit::Link, 2, 20, 5}, {Hit::Blast, 2, 0, 5}, {Hit::Link, 2, 20, 5}, {Hit::Blast, 1, 0, 5},
          {Hit::Link, 1, 20, 4}, {Hit::Blast, 1, 0, 3}}},
        {"blue key box under a cover", [](Ball& b) { b.InitColorKeyBoxBall(9); }, KeyGoal,
         {{Hit::Blast, 1, 0, 5}, {Hit::Blast, 1, 0, 4}, {Hit::Link, 1, 20, 3}}},
        {"breakable wall of 3", [](Ball& b) { b.InitBreakableWallBall(3, 0); }, RockGoal,
         {{Hit::Link, 2, 20, 5}, {Hit::Blast, 1, 0, 5}, {Hit::Link, 0, 20, 4, After::Broken}}},
        {"breakable wall of 1 by a blast", [](Ball& b) { b.InitBreakableWallBall(1, 0); }, RockGoal,
         {{Hit::Blast, 0, 20, 4, After::Broken}}},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        master->ClearAllBall();
        // Some rows end with their piece whole, as the key boxes do, and a handle left in these
        // lists would fail the empty-list checks of a later row.
        master->rockList.clear();
        master->iceList.clear();
        master->rockGoalCount = master->batGoalCount = master->ghostGoalCount = goalStart;
        master->leftIceCount = master->leftGoldKeyCount = goalStart;
        master->colorBoxGoalCounts = {goalStart, goalStart, goalStart, goalStart, goalStart};
        Ball& piece = Put({0.0f, -3.6f}, row.dress);
        // A handle is kept beside the reference, since a broken piece has to be seen as gone:
        // Get() then gives null.
        const BallHandle handle = piece.Handle();
        int hit = 0;
        for (const HitStep& step : row.steps) {
            SCOPED_TRACE(++hit);
            const int before = player->Score();
            Ball* target = handle.Get();
            ASSERT_NE(target, nullptr);
            if (step.hit == Hit::Link) {
                LinkHit(*target);
            } else if (target->isColorBox) {
                master->AttackColorRock(target, true);
            } else {
                master->AttackRock(target, true);
            }
            // Gives the removal sequences time to finish, so a broken piece has lost its handle
            // before the checks.
            StepSeconds(1.0f);
            EXPECT_EQ(player->Score() - before, step.score);
            EXPECT_EQ(row.goal(*master), step.goal);
            switch (step.after) {
                case After::Whole:
                    ASSERT_NE(handle.Get(), nullptr);
                    // Ice passes this as well: a frozen ball reports Rock as its kind until it
                    // thaws, when its own colour returns.
                    EXPECT_EQ(handle.Get()->BallType(), K::Rock);
                    EXPECT_EQ(handle.Get()->Hp(), step.hp);
                    EXPECT_FALSE(handle.Get()->IsDead());
                    break;
                case After::Broken:
                    EXPECT_EQ(handle.Get(), nullptr);
                    EXPECT_TRUE(master->rockList.empty());
                    break;
                case After::Thawed:
                    ASSERT_NE(handle.Get(), nullptr);
                    EXPECT_EQ(handle.Get()->BallType(), K::Purple);
                    EXPECT_FALSE(handle.Get()->isIceBall);
                    EXPECT_TRUE(master->rockList.empty());
                    EXPECT_TRUE(master->iceList.empty());
                    break;
            }
        }
    }
}

TEST_F(RockTest, ALinkOfThreeMarksTheRocksBesideItAndHitsThemOnRelease) {
    const std::vector<Ball*> link = BlueLink();
    // Directly above the second ball of the link, 0.7 to the right of the first and 0.7 up; the
    // other rock lies at the far side, out of reach.
    Ball& rock = Put({-2.45f + 0.7f, -2.9f}, [](Ball& b) { b.InitRock(0); });
    Ball& far = Put({2.4f, -3.6f}, [](Ball& b) { b.InitRock(0); });
    StepSeconds(0.1f);
    const int before = player->Score();
    Touch(*link[0]);
    ASSERT_EQ(master->checkList.size(), 3u);
    ASSERT_EQ(master->rockCheckList.size(), 1u);
    EXPECT_EQ(master->rockCheckList[0].Get(), &rock);
    EXPECT_TRUE(rock.IsGlowShown());
    EXPECT_FALSE(far.IsGlowShown());
    Release();
    // 40 for the three balls and 20 for the rock.
    EXPECT_EQ(player->Score() - before, 60);
    EXPECT_EQ(master->rockGoalCount, goalStart - 1);
    EXPECT_TRUE(master->rockCheckList.empty());
    EXPECT_EQ(master->rockList.size(), 1u);
}

TEST_F(RockTest, ALinkOfTwoAndAColourBoxOfAnotherColourAreNotMarked) {
    const std::vector<Ball*> pair = Line(2, Kind::Blue);
    Put({-2.45f, -2.9f}, [](Ball& b) { b.InitRock(0); });
    Touch(*pair[0]);
    EXPECT_TRUE(master->rockCheckList.empty());
    Release();

    // The second half skips touching and fills the check list by hand. A blue box, a green box and
    // a covered green saucer sit 0.7 above the green row, so colour and kind decide, not distance.
    const std::vector<Ball*> link = Line(3, Kind::Green, -1.0f);
    Ball& blueBox = Put({-2.45f, -0.3f}, [](Ball& b) { b.InitColorBoxBall(0, 2); });
    Ball& greenBox = Put({-1.75f, -0.3f}, [](Ball& b) { b.InitColorBoxBall(0, 1); });
    Ball& coveredSaucer = Put({-1.05f, -0.3f}, [](Ball& b) { b.InitUFO(1, 1, 0); b.AddUfoCover(false); });
    // Runs once before the green link is listed and once after; the single entry expected below
    // shows that the earlier call leaves no mark behind.
    master->CheckAllAttackRock();
    master->checkList = {link[0]->Handle(), link[1]->Handle(), link[2]->Handle()};
    master->CheckAllAttackRock();
    ASSERT_EQ(master->rockCheckList.size(), 1u);
    EXPECT_EQ(master->rockCheckList[0].Get(), &greenBox);
    EXPECT_FALSE(blueBox.IsGlowShown());
    EXPECT_FALSE(coveredSaucer.IsGlowShown());
    master->CancelAttackRock();
    EXPECT_FALSE(greenBox.IsGlowShown());
    EXPECT_TRUE(master->rockCheckList.empty());
}

TEST_F(RockTest, TheLastHitOnABreakableWallRevealsItsKeyBox) {
    // Key box and wall share position 5. The wall takes two hits, so the link hit leaves it
    // standing and the blast after it breaks it.
    PlayStage(9, {.goldKeyPos = {5, 0, 0, 0, 0},
                  .goldKeyType = {6, 0, 0, 0, 0},
                  .breakBlockPos = {5, 0, 0, 0, 0},
                  .breakBlockType = {2, 0, 0, 0, 0}});
    master->CreateGoldKeyBlock();
    master->CreateBreakWall();
    // The indices follow the order of the two calls above: the box was created first, then the
    // wall.
    Ball& box = *master->ballList[0].Get();
    const BallHandle wall = master->ballList[1];
    ASSERT_FALSE(box.GetNode().ActiveSelf());
    LinkHit(*wall.Get());
    EXPECT_FALSE(box.GetNode().ActiveSelf());
    master->AttackRock(wall.Get(), true);
    // The box appears within the attack call itself, before time is stepped; the wall's own
    // removal needs the wait below.
    EXPECT_TRUE(box.GetNode().ActiveSelf());
    EXPECT_EQ(master->rockGoalCount, goalStart - 1);
    StepSeconds(1.0f);
    EXPECT_EQ(wall.Get(), nullptr);
    // The box stays for the whole step.
    LinkHit(box);
    EXPECT_EQ(master->leftGoldKeyCount, goalStart - 1);
    EXPECT_EQ(box.Hp(), 1);
}

TEST_F(RockTest, AHitGhostJumpsOntoAPieceInsideTheBoundsAndIsOutOfPlayForAMoment) {
    // Nothing is stepped, so every piece stays where it is put: above the bounds, on their side
    // edges, or inside them.
    const std::vector<Ball*> outside = {&Place(Kind::Yellow, {0.0f, 2.5f}), &Place(Kind::Yellow, {-2.5f, 0.0f}),
                                        &Place(Kind::Yellow, {1.0f, 5.0f}), &Place(Kind::Yellow, {2.6f, -1.0f})};
    // The edge is narrow: a piece at y 2.4 is a landing place and one at y 2.5 is not, and on the
    // right 2.4 is in while 2.6 is out.
    const std::vector<Ball*> inside = {&Place(Kind::Green, {-2.0f, -3.5f}), &Place(Kind::Green, {0.0f, 2.4f}),
                                       &Place(Kind::Green, {2.4f, -1.0f})};
    // A ghost of 2 hit points, so the hit leaves it 1 and it jumps instead of breaking.
    Ball& ghost = Put({0.0f, 10.0f}, [](Ball& b) { b.InitBatBoxBall(2, 1); });
    const auto landedOn = [&ghost](const std::vector<Ball*>& pieces) {
        return std::ranges::any_of(pieces, [&ghost](const Ball* b) {
            return std::hypot(b->LocalPosition().x - ghost.LocalPosition().x, b->LocalPosition().y - ghost.LocalPosition().y) < 1e-4f;
        });
    };
    master->AttackRock(&ghost, true);
    EXPECT_EQ(ghost.Hp(), 1);
    EXPECT_TRUE(landedOn(inside));
    // Dead is a passing state here: the ghost keeps its 1 hit point and comes back, but while it
    // is away its sprite is hidden and links pass it over.
    EXPECT_TRUE(ghost.IsDead());
    EXPECT_FALSE(ghost.spriteBall->GetNode().ActiveSelf());
    // The target may differ from jump to jump, so the choice is repeated to catch a landing on an
    // outside piece that one jump could miss.
    for (int jump = 0; jump < 20; ++jump) {
        master->ChangeGhostPosition(&ghost);
        EXPECT_TRUE(landedOn(inside));
        EXPECT_FALSE(landedOn(outside));
    }

    // While away no link can mark it.
    master->checkList = {inside[0]->Handle(), inside[1]->Handle(), inside[2]->Handle()};
    master->CheckAllAttackRock();
    EXPECT_TRUE(master->rockCheckList.empty());
    master->checkList.clear();

    StepSeconds(0.95f);
    EXPECT_FALSE(ghost.IsDead());
    EXPECT_TRUE(ghost.spriteBall->GetNode().ActiveSelf());
}

TEST_F(RockTest, AGhostWithNowhereToLandStaysWhereItIs) {
    Place(Kind::Yellow, {0.0f, 3.0f});
    Place(Kind::Yellow, {2.5f, -2.0f});
    // Inside the bounds, yet no landing place because it is dead; the two balls above are ruled
    // out by position, at y 3.0 and x 2.5.
    Place(Kind::Yellow, {0.0f, -3.6f}).Dead();
    Ball& ghost = Put({0.0f, -2.9f}, [](Ball& b) { b.InitBatBoxBall(2, 1); });
    master->AttackRock(&ghost, true);
    EXPECT_EQ(ghost.Hp(), 1);
    EXPECT_FALSE(ghost.IsDead());
    EXPECT_FLOAT_EQ(ghost.LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(ghost.LocalPosition().y, -2.9f);
}

TEST_F(RockTest, ABrokenSnowballFreezesThreePlainBallsNearestFirst) {
    // The bottom row, the snowball fourth; its touching neighbours are the first ring, a ball up
    // and to the side the second, and the far ones come only after both rings.
    const std::vector<Ball*> row = {&Place(Kind::Blue, {-2.45f, -3.6f}), &Place(Kind::Blue, {-1.75f, -3.6f}),
                                    &Place(Kind::Green, {-1.05f, -3.6f})};
    // At x -0.35 its neighbours left, right and above are 0.7 away, the diagonal one about 0.99
    // and the next in the row 1.4.
    Ball& snowball = Put({-0.35f, -3.6f}, [](Ball& b) { b.InitSnowBall(); });
    Ball& right = Place(Kind::Green, {0.35f, -3.6f});
    Place(Kind::Blue, {1.05f, -3.6f});
    Ball& covered = Place(Kind::Yellow, {-0.35f, -2.9f});
    // As near as the side neighbours, but a covered ball is not plain, so the third freeze goes on
    // to the diagonal one.
    covered.AddCover(1);
    Ball& diagonal = Place(Kind::White, {-1.05f, -2.9f});
    // A snowball starts with 2 hit points; two of damage bring it to 0, so the attack below breaks
    // it.
    snowball.Damage(1);
    snowball.Damage(1);
    master->AttackRock(&snowball, true);
    EXPECT_EQ(master->rockGoalCount, goalStart);
    EXPECT_TRUE(master->iceList.empty());
    StepSeconds(0.02f);

    std::vector<const Ball*> frozen;
    for (const BallHandle& handle : master->iceList) frozen.push_back(handle.Get());
    ASSERT_EQ(frozen.size(), 3u);
    // The two side neighbours are equally near, so their order is left open, while the diagonal
    // ball must come third.
    EXPECT_TRUE(std::ranges::find(frozen, row[2]) != frozen.end());
    EXPECT_TRUE(std::ranges::find(frozen, &right) != frozen.end());
    EXPECT_EQ(frozen[2], &diagonal);
    for (const Ball* ice : frozen) {
        EXPECT_TRUE(ice->isIceBall);
        EXPECT_EQ(ice->Hp(), 0);
        EXPECT_NE(std::ranges::find(master->rockList, ice->Handle()), master->rockList.end());
    }
    EXPECT_EQ(diagonal.preBallType, Kind::White);
    // New ice adds to the goal: 5 becomes 8 for the three balls.
    EXPECT_EQ(master->leftIceCount, goalStart + 3);
    EXPECT_FALSE(covered.isIceBall);
    EXPECT_FALSE(row[0]->isIceBall);
}

TEST_F(RockTest, ASnowballFreezesOnlyThePlainBallsThereAre) {
    Ball& only = Place(Kind::Blue, {2.0f, -3.6f});
    Place(Kind::Blue, {1.3f, -3.6f}).AddCover(2);
    Ball& snowball = Put({-2.0f, -3.6f}, [](Ball& b) { b.InitSnowBall(); });
    // Three are asked for but one plain ball is there; the covered one is passed over and the
    // count falls short.
    master->ChangeRandomStarToIce(&snowball, 3);
    StepSeconds(0.05f);
    ASSERT_EQ(master->iceList.size(), 1u);
    EXPECT_EQ(master->iceList[0].Get(), &only);
}

TEST_F(RockTest, NoSnowballFreezesAfterTheClear) {
    Place(Kind::Blue, {2.0f, -3.6f});
    Ball& snowball = Put({-2.0f, -3.6f}, [](Ball& b) { b.InitSnowBall(); });
    master->isStageClear = true;
    master->ChangeRandomStarToIce(&snowball, 3);
    StepSeconds(0.05f);
    EXPECT_TRUE(master->iceList.empty());
}

TEST_F(RockTest, AMetIceGoalStaysMetWhenNewIceComes) {
    Ball& ball = Place(Kind::Blue, {2.0f, -3.6f});
    // The goal is brought to 0 and checked, which sets the met flag; freezing then still turns the
    // ball to ice but no longer raises the count, or a met goal would open again.
    master->leftIceCount = 0;
    master->CheckCompleteIceGoal();
    ASSERT_TRUE(master->isClearIceGoal);
    master->FreezeBall(nullptr, &ball);
    EXPECT_EQ(master->leftIceCount, 0);
    EXPECT_TRUE(ball.isIceBall);
}

TEST_F(RockTest, TheRockHitEffectShowsForHalfASecondAndSparksOnlyForColours) {
    Ball& rock = Put({0.0f, -3.6f}, [](Ball& b) { b.InitRock(0); });
    ASSERT_NE(master->rockHitEffectPool, nullptr);
    const std::size_t pooled = master->rockHitEffectPool->stackPool.size();
    master->ShowRockHitEffect(&rock);
    ASSERT_EQ(master->rockHitEffectList.size(), 1u);
    platform::Node& effect = *master->rockHitEffectList[0];
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(effect.localScale.x, 0.5f);
    EXPECT_NEAR(effect.WorldPosition().x, rock.Position().x, 1e-4f);
    StepSeconds(0.55f);
    EXPECT_TRUE(master->rockHitEffectList.empty());
    EXPECT_EQ(master->rockHitEffectPool->stackPool.size(), pooled);

    const std::size_t sparks = master->sparkPool->stackPool.size();
    master->ShowSparkEffect(rock.Position(), Kind::Rock);
    // A rock has no spark, so nothing leaves the pool; purple takes one, which then stands in the
    // destroy list.
    EXPECT_EQ(master->sparkPool->stackPool.size(), sparks);
    master->ShowSparkEffect(rock.Position(), Kind::Purple);
    EXPECT_EQ(master->sparkPool->stackPool.size(), sparks - 1);
    EXPECT_EQ(master->destroyEffectList.size(), 1u);
}

TEST_F(RockTest, IsAttackRockSeesRockKindPiecesInReachDeadOrNot) {
    Ball& ball = Place(Kind::Blue, {0.0f, -3.6f});
    EXPECT_FALSE(master->IsAttackRock(&ball));
    Ball& rock = Put({0.6f, -3.6f}, [](Ball& b) { b.InitRock(0); });
    // At 0.6 the rock is within reach of the ball. Being dead does not hide it from this check,
    // unlike the marking by links, which passes a dead ghost over.
    rock.Dead();
    EXPECT_TRUE(master->IsAttackRock(&ball));
    EXPECT_FALSE(master->IsAttackRock(nullptr));
}

}  // namespace
