/*
 * Pins down a seeded random generator: the exact numbers a seed yields, the restart of a sequence,
 * and the bounds and spread of its draws. Integer ranges leave out their upper end, while float
 * ranges include both ends. The seeds are fixed, so even the statistical checks give the same
 * result on each run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, ASeedGivesTheSameNumbersOnEveryBuild) {
    // Fixed outputs of the algorithm: a change here breaks every recorded game.
    Random random(12345);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random.Next(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{743, 130, 963, 48, 555, 10}));
    // The same first draw seen three ways: the fraction 0.7438 gives 743 of 1000 above, and
    // 1047148086 when spread over the whole int range below.
    EXPECT_EQ(Random(12345).NextDouble(), 0.74380816315658937);
    Random wide(12345);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), 1047148086);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), -1588942331);
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random a(7);
    Random b;
    b.Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(a.Next(-50, 50));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(b.Next(-50, 50), first[i]);
    // By now this generator is 100 draws in, so seeding must reset its state completely.
    a.Seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(-50, 50), first[i]);

    Random other(8);
    int same = 0;
    // Unrelated sequences over 100 values agree about once in 100 draws by chance, so fewer than
    // ten matches still counts as different.
    for (int i = 0; i < 100; ++i) same += other.Next(-50, 50) == first[i] ? 1 : 0;
    EXPECT_LT(same, 10);
    EXPECT_EQ(Random().Next(1000000), Random(Random::defaultSeed).Next(1000000));
}

// An upper end at or below the lower one is no error and gives the lower one; with a single
// argument the lower end is 0, so -3 gives 0.
TEST(RandomTest, EmptyRangesGiveMin) {
    Random random;
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 3), 5);
    EXPECT_EQ(random.Next(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, -4), 4);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, DrawsStayInTheirRangeAndCoverIt) {
    struct Case {
        int min;
        int max;
    };
    Random random(99);
    // The widest case spans 4294967295 values, more than an int can count, so a width computed as
    // int would overflow.
    for (const Case range : {Case{0, 6}, Case{-3, 2}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX},
                             Case{INT_MIN, INT_MAX}, Case{0, INT_MAX}, Case{INT_MIN, 0}}) {
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int value = random.Next(range.min, range.max);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Widened before the subtraction for the same reason. Narrow ranges must show both end
        // values exactly.
        if (static_cast<long long>(range.max) - range.min <= 6) {
            EXPECT_EQ(lowest, range.min);
            EXPECT_EQ(highest, range.max - 1);
        } else {
            // The draws reach both ends of a wide range to within a thousandth of it.
            const double span = static_cast<double>(range.max) - range.min;
            EXPECT_LT((static_cast<double>(lowest) - range.min) / span, 0.001);
            EXPECT_LT((static_cast<double>(range.max) - highest) / span, 0.001);
        }
    }
    EXPECT_EQ(random.Next(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(random.Next(INT_MIN, INT_MIN + 1), INT_MIN);
}

TEST(RandomTest, SmallRangesComeOutEvenly) {
    Random random(3);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(random.Next(6))];
    // The spread of each count is about 91, so a margin of 400 is more than four times that.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomTest, NextDoubleIsInTheUnitInterval) {
    Random random(5);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        sum += value;
    }
    // The mean of 20000 even draws strays by about 0.002, a fifth of the margin.
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // A seed whose first 100000 draws happen to hit both 0 and 1.
    Random random(28987);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sawMin = sawMin || value == 0.0f;
        sawMax = sawMax || value == 1.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, FloatRangeStaysWithinItsEnds) {
    struct Case {
        float min;
        float max;
    };
    Random random(11);
    // Covers ends given in reverse, a span too large for a float, very unequal magnitudes, and two
    // neighbouring floats with nothing between them, where rounding could step outside.
    for (const Case range : {Case{-2.5f, 7.25f}, Case{3.0f, -3.0f}, Case{-FLT_MAX, FLT_MAX}, Case{1e-30f, 1e30f},
                             Case{1.0f, 1.0000001f}}) {
        const float low = std::min(range.min, range.max);
        const float high = std::max(range.min, range.max);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(range.min, range.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

}  // namespace
}  // namespace platform
