/*
 * Checks how the colours of new balls are chosen, numbered and given back. Stage weights become
 * two tables: running sums for random draws, and a count of balls owed per colour for the first
 * fill. Creating a ball lowers its colour's count and destroying it raises the count again. Many
 * checks copy the board's random generator beforehand and compare the next number afterwards,
 * which shows exactly how many draws a call used up. Tables() has to run first in most tests,
 * because it sets up both the stage and the tables.
 */
#include <array>
#include <vector>

#include <algorithm>

#include "core/TutorialBallLists.h"
#include "stage/StageFixture.h"

namespace {

using Kind = DataMaster::BallType;
using Weights = std::array<int, 5>;

// The stage and the number of fails decide whether weights are scaled, and balls is the number
// asked for. Sums are running totals of the scaled weights; counts are the balls owed to each
// colour.
struct TableCase {
    int stage;
    int fails;
    Weights weights;
    int balls;
    Weights sums;
    Weights counts;
};

class ColourDrawTest : public StageFixture {
protected:
    // The fail count is set after the stage has started and before the tables are computed,
    // because the scaling depends on it.
    void Tables(const TableCase& c) {
        PlayStage(c.stage, {.ballCount = c.balls, .starPers = c.weights});
        master->failCount = c.fails;
        master->SetBallTypePercent();
    }
};

// In the scaled rows, weights above 200 grow by 1.5 or 1.3 and 200 itself stays. Halves go to the
// even neighbour: 201 becomes 301.5 and then 302, 203 becomes 304.5 and then 304. Counts follow
// scaled weight times balls over 200 times the number of positive weights: 455 with 40 balls and
// two colours gives 45.5, so 46.
TEST_F(ColourDrawTest, WeightsAreScaledAndCountedInSinglePrecisionHalvesToEven) {
    const std::vector<TableCase> cases = {
        {5, 0, {200, 200, 200, 200, 200}, 64, {200, 400, 600, 800, 1000}, {13, 13, 13, 13, 13}},
        {2, 0, {300, 200, 200, 200, 0}, 60, {450, 650, 850, 1050, 1050}, {34, 15, 15, 15, 0}},
        {2, 0, {201, 203, 200, 0, 0}, 60, {302, 606, 806, 806, 806}, {30, 30, 20, 0, 0}},
        {50, 1, {205, 350, 0, 0, 0}, 40, {266, 721, 721, 721, 721}, {27, 46, 0, 0, 0}},
        {50, 0, {205, 350, 0, 0, 0}, 40, {205, 555, 555, 555, 555}, {20, 35, 0, 0, 0}},
        {150, 4, {250, 200, 0, 0, 0}, 40, {250, 450, 450, 450, 450}, {25, 20, 0, 0, 0}},
        {150, 5, {250, 200, 0, 0, 0}, 40, {325, 525, 525, 525, 525}, {32, 20, 0, 0, 0}},
        {301, 9, {250, 200, 0, 0, 0}, 40, {250, 450, 450, 450, 450}, {25, 20, 0, 0, 0}},
        {301, 10, {250, 200, 0, 0, 0}, 40, {325, 525, 525, 525, 525}, {32, 20, 0, 0, 0}},
        // Negative weights count as 0; a board holds no more than the pool.
        {5, 0, {-50, 200, 200, 0, 0}, 150, {0, 200, 400, 400, 400}, {0, 50, 50, 0, 0}},
        // A weight past any design is capped, so the tables cannot overflow.
        {5, 0, {2000000000, 200, 0, 0, 0}, 64, {100000, 100200, 100200, 100200, 100200}, {16000, 32, 0, 0, 0}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fails " << c.fails << " first weight "
                                        << c.weights[0]);
        Tables(c);
        EXPECT_EQ(master->ballTypePerList, c.sums);
        EXPECT_EQ(master->ballTypePerSum, c.sums[4]);
        EXPECT_EQ(master->ballTypeNumList, c.counts);
        // Asking for 150 balls gives 100, and the counts in that row are worked out from the 100.
        EXPECT_EQ(master->totalBallCount, std::min(c.balls, 100));
    }
}

TEST_F(ColourDrawTest, RankModesAndWeightlessRecordsDrawAllColoursAlike) {
    for (const bool rank : {true, false}) {
        master->rankGameType = rank ? DataMaster::RankGameType::Combo : DataMaster::RankGameType::End;
        // A lone weight of 900 is ignored in a rank mode, and a record with no positive weight is
        // treated the same way. Each colour then gets 200, which for 50 balls is 10 owed apiece.
        Tables({3, 0, rank ? Weights{900, 0, 0, 0, 0} : Weights{-1, -2, 0, -3, 0}, 50, {}, {}});
        EXPECT_EQ(master->ballTypePerList, (Weights{200, 400, 600, 800, 1000}));
        EXPECT_EQ(master->ballTypeNumList, (Weights{10, 10, 10, 10, 10}));
    }
}

TEST_F(ColourDrawTest, TheFirstFillTakesTheLargestOwedCountWithoutDrawing) {
    Tables({5, 0, {200, 200, 200, 200, 200}, 64, {}, {}});
    // A copy of the generator before the fill. If the next number of both still agrees at the end,
    // the fill drew nothing.
    platform::Random untouched = master->rand;
    std::array<int, 5> made{};
    for (int i = 0; i < 64; ++i) {
        const Kind colour = master->GetRandomBallType(true, Kind::End);
        // Choosing a colour does not lower its count, so the loop does that itself, as creating a
        // ball would.
        master->ballTypeNumList[ToInt(colour)] -= 1;
        ++made[ToInt(colour)];
    }
    // The five counts of 13 add up to 65 for 64 balls. Ties go to the earliest colour, so the
    // choice goes round in turn and the last colour ends one short.
    EXPECT_EQ(made, (Weights{13, 13, 13, 13, 12}));
    EXPECT_EQ(master->rand.Next(1000000), untouched.Next(1000000));
}

// What a draw over weights {500, 500} must give: a denied colour is drawn again with a new
// number; a number past the weights repeats the previous colour, denied or not.
Kind ExpectedDraw(platform::Random probe, Kind deny, Kind previous) {
    for (;;) {
        // With yellow denied, 300 is yellow and is drawn again, 700 gives green, and 1020 lies
        // past the sum of 1000 and returns the previous colour. The generator is passed by value,
        // so working this out does not advance the board's own.
        const int r = probe.Next(1, 1051);
        if (r > 1000) return previous;
        const Kind colour = r <= 500 ? Kind::Yellow : Kind::Green;
        if (colour != deny) return colour;
    }
}

TEST_F(ColourDrawTest, DrawsPastTheWeightsRepeatThePreviousColourEvenWhenDenied) {
    Tables({5, 0, {500, 500, 0, 0, 0}, 64, {}, {}});
    ASSERT_EQ(master->ballTypePerSum, 1000);
    for (const Kind deny : {Kind::End, Kind::Yellow}) {
        SCOPED_TRACE(ToInt(deny));
        int deniedRepeats = 0;
        for (int i = 0; i < 2000; ++i) {
            // On the denied pass the previous colour is the denied one, so its repeats show.
            if (deny == Kind::Yellow) master->lastBallType = Kind::Yellow;
            // Must come before the real draw, so that both start from the same generator state and
            // the same previous colour.
            const Kind expected = ExpectedDraw(master->rand, deny, master->lastBallType);
            const Kind drawn = master->GetRandomBallType(false, deny);
            ASSERT_EQ(drawn, expected) << "draw " << i;
            EXPECT_EQ(master->lastBallType, drawn);
            if (drawn == deny) ++deniedRepeats;
        }
        // Makes sure the loop did reach the case in question; without a denied repeat the
        // comparison would prove less than it seems to.
        if (deny == Kind::Yellow) {
            EXPECT_GT(deniedRepeats, 0);
        }
    }
}

TEST_F(ColourDrawTest, SpawnSlotsNumberTheirBallsOneAheadAndWrapAfterAHundred) {
    Tables({5, 0, {200, 200, 200, 200, 200}, 64, {}, {}});
    const std::array<float, 8> columns{-2.44f, -1.743f, -1.046f, -0.349f, 0.348f, 1.045f, 1.742f, 2.439f};
    for (int n = 1; n <= 8; ++n) EXPECT_NEAR(GameMaster::SpawnSlotPosition(n).x, columns[n - 1], 1e-5f);
    EXPECT_FLOAT_EQ(GameMaster::SpawnSlotPosition(1).y, 5.5f);
    EXPECT_NEAR(GameMaster::SpawnSlotPosition(100).y, 14.125f, 1e-3f);

    // The ball is placed in the slot of the old counter value but carries the next number: counter
    // 99 puts ball 100 in slot 99, and counter 100 puts ball 1 in slot 100 and starts again from
    // 1.
    struct SlotCase {
        int counter;
        int number;
        int counterAfter;
    };
    for (const SlotCase c : {SlotCase{1, 2, 2}, SlotCase{99, 100, 100}, SlotCase{100, 1, 1}}) {
        master->ballCreateCount = c.counter;
        Ball* ball = master->CreateTypeBall(Kind::Blue);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->BallNum, c.number);
        EXPECT_EQ(master->ballCreateCount, c.counterAfter);
        EXPECT_EQ(ball->LocalPosition().x, GameMaster::SpawnSlotPosition(c.counter).x);
        EXPECT_EQ(ball->LocalPosition().y, GameMaster::SpawnSlotPosition(c.counter).y);
        EXPECT_EQ(ball->BallType(), Kind::Blue);
    }
}

TEST_F(ColourDrawTest, RefillBallsTakeTheNextNumberWithoutUsingTheSlot) {
    Tables({5, 0, {200, 200, 200, 200, 200}, 64, {}, {}});
    master->CreateNormalBalls(64);
    ASSERT_EQ(master->ballList.size(), 64u);
    EXPECT_EQ(master->ballCreateCount, 65);

    const std::array<int, 5> before = master->ballTypeNumList;
    Ball* refill = master->CreateRandomBall({1.0f, -2.0f});
    ASSERT_NE(refill, nullptr);
    // After 64 balls the counter stands at 65. A refill takes that value as it is and leaves the
    // counter alone, where a slot ball would take 66 and move it on.
    EXPECT_EQ(refill->BallNum, 65);
    EXPECT_EQ(master->ballCreateCount, 65);
    EXPECT_FLOAT_EQ(refill->LocalPosition().y, 8.0f);
    // A refill is charged to its colour's count like any other ball.
    EXPECT_EQ(master->ballTypeNumList[ToInt(refill->BallType())], before[ToInt(refill->BallType())] - 1);
}

TEST_F(ColourDrawTest, RemovalGivesAColourBackAndRefillKeepsTheBoardFull) {
    Tables({5, 0, {200, 200, 200, 200, 200}, 64, {}, {}});
    master->CreateNormalBalls(30);
    Ball* rock = master->CreateTypeBall(Kind::Green);
    ASSERT_NE(rock, nullptr);
    rock->InitRock(1);
    master->ballList.push_back(rock->Handle());
    StepSeconds(0.1f);

    std::array<int, 5> before = master->ballTypeNumList;
    master->DestroyBall(rock);
    EXPECT_EQ(master->ballTypeNumList, before) << "a rock gives no colour back";
    // Index 29 is the last of the 30 colour balls; the rock was added behind them.
    Ball* last = master->ballList[29].Get();
    before[ToInt(last->BallType())] += 1;
    master->DestroyBall(last);
    EXPECT_EQ(master->ballTypeNumList, before) << "a colour ball gives its colour back";
    std::erase(master->ballList, last->Handle());
    StepSeconds(0.6f);
    Ball* replacement = master->CreateTypeBall(Kind::Green);
    ASSERT_NE(replacement, nullptr);
    // Creating a ball does not put it on the board list; the caller has to add its handle.
    master->ballList.push_back(replacement->Handle());

    std::vector<Ball*> popped;
    // The ten balls are collected before the first one is killed, so changes to the list during
    // the loop cannot shift which balls are meant.
    for (int i = 0; i < 10; ++i) popped.push_back(master->ballList[static_cast<std::size_t>(i)].Get());
    for (Ball* ball : popped) {
        master->KillBall(ball);
        EXPECT_TRUE(ball->IsDead());
        master->RebornBall(ball);
    }
    StepSeconds(0.6f);
    // Each death was answered by one refill, so the size is back at 30, and no handle may still
    // point to a ball that is gone.
    EXPECT_EQ(master->ballList.size(), 30u);
    for (const BallHandle& handle : master->ballList) EXPECT_NE(handle.Get(), nullptr);
}

TEST_F(ColourDrawTest, AnEmptyPoolMakesNoBallAndDrawsNoColour) {
    Tables({5, 0, {200, 200, 200, 200, 200}, 64, {}, {}});
    master->CreateNormalBalls(150);
    EXPECT_EQ(master->ballList.size(), 100u);
    // With all 100 balls in use, both ways of creating one return null, and the generator must not
    // have moved even for the random colour.
    platform::Random untouched = master->rand;
    EXPECT_EQ(master->CreateRandomBall({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(master->CreateTypeBall(Kind::Yellow), nullptr);
    EXPECT_EQ(master->rand.Next(1000000), untouched.Next(1000000));
}

TEST_F(ColourDrawTest, ShuffleDrawsOncePerPositionAboveTheFirst) {
    for (const int size : {0, 1, 2, 7}) {
        std::vector<int> list(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) list[static_cast<std::size_t>(i)] = i;
        platform::Random probe = master->rand;
        // Repeats the expected draws on the copy: seven elements draw with limits 7 down to 2, six
        // draws in all, while lists of none or one draw nothing.
        for (int k = size; k > 1; --k) probe.Next(k);
        master->Shuffle(list);
        EXPECT_EQ(master->rand.Next(1000000), probe.Next(1000000));
        std::vector<int> sorted = list;
        std::ranges::sort(sorted);
        // Once sorted, the list must be 0, 1, 2 and so on again, so the shuffle neither lost nor
        // doubled an element.
        for (int i = 0; i < size; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(ColourDrawTest, TutorialListsKeepTheirOrder) {
    const std::vector<Kind> list = GameMaster::GetTutorialBallList(tutorialballs::ForStage(1));
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[0], Kind::White);
    EXPECT_EQ(list[1], Kind::Yellow);
    EXPECT_EQ(list[12], Kind::Green);
    // A stage without a tutorial list gives an empty result.
    EXPECT_TRUE(GameMaster::GetTutorialBallList(tutorialballs::ForStage(3)).empty());
}

}  // namespace
