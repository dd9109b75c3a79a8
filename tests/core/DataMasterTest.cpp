/*
 * Pins the values of DataMaster's constants and enumerators, so that none of those listed can
 * change unnoticed. Integer and floating-point constants are held in tables of name, actual and
 * expected value, each walked by one loop. The float constants also have their types checked at
 * compile time, because the table alone would not notice a double. The last two tests fix the
 * enumerator numbers and the range that IsColor accepts.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/DataMaster.h"

namespace {

// The table as designed: the rules read these values directly, so a changed value changes the game.
struct IntConstant {
    // Printed on failure, since the shared expectation in the loop would otherwise not tell which
    // constant is wrong. It is plain text, not tied to the constant, so a rename has to be made
    // here as well.
    const char* name;
    // Rows are filled with braces, which refuse narrowing, so a constant turned into a float would
    // stop the build here instead of being cut to an integer.
    int actual;
    // Written out as a literal, never computed from another constant, so that an error in
    // DataMaster cannot carry over into the expectation.
    int expected;
};

// A deliberate change of value has to be made both in DataMaster and in this table. A new constant
// is not covered until it gets a row.
TEST(DataMasterTest, IntegerConstants) {
    const IntConstant table[] = {
        {"timeCountDown", DataMaster::timeCountDown, 10},
        {"turnCountDown", DataMaster::turnCountDown, 5},
        {"totalBallCount", DataMaster::totalBallCount, 98},
        {"bombSChain", DataMaster::bombSChain, 6},
        {"bombMChain", DataMaster::bombMChain, 8},
        {"bombLChain", DataMaster::bombLChain, 10},
        {"bombXLChain", DataMaster::bombXLChain, 999},
        {"ballPoolCount", DataMaster::ballPoolCount, 100},
        {"bounsGoalCount", DataMaster::bounsGoalCount, 50},
        {"matchSuccessCount", DataMaster::matchSuccessCount, 2},
        {"maxStarCount", DataMaster::maxStarCount, 1},
        {"maxHeartCount", DataMaster::maxHeartCount, 10},
        {"heartRechargeTime", DataMaster::heartRechargeTime, 1200},
        {"heartRechargeTimeBoost", DataMaster::heartRechargeTimeBoost, 300},
        {"findMatchWaitTime", DataMaster::findMatchWaitTime, 7},
        {"stageCount", DataMaster::stageCount, 2000},
        {"stageOpenCount", DataMaster::stageOpenCount, 1200},
        {"rockAScore", DataMaster::rockAScore, 20},
        {"rockBScore", DataMaster::rockBScore, 20},
        {"jellyScore", DataMaster::jellyScore, 20},
        {"dropScore", DataMaster::dropScore, 200},
        {"bossScore", DataMaster::bossScore, 500},
        {"shildAScore", DataMaster::shildAScore, 100},
        {"shildBScore", DataMaster::shildBScore, 200},
        {"shildCScore", DataMaster::shildCScore, 300},
        {"item1CountMax", DataMaster::item1CountMax, 5},
        {"item2CountMax", DataMaster::item2CountMax, 4},
        {"item3CountMax", DataMaster::item3CountMax, 4},
        {"item4CountMax", DataMaster::item4CountMax, 5},
        {"item5CountMax", DataMaster::item5CountMax, 5},
        {"item6CountMax", DataMaster::item6CountMax, 5},
        {"item1Value", DataMaster::item1Value, 1000},
        {"item2Value", DataMaster::item2Value, 1000},
        {"item3Value", DataMaster::item3Value, 1500},
        {"item4Value", DataMaster::item4Value, 4000},
        {"item5Value", DataMaster::item5Value, 2000},
        {"item6Value", DataMaster::item6Value, 3000},
        {"itemReady1Value", DataMaster::itemReady1Value, 200},
        {"itemReady2Value", DataMaster::itemReady2Value, 200},
        {"itemReady3Value", DataMaster::itemReady3Value, 300},
        {"buyGold1Value", DataMaster::buyGold1Value, 1000},
        {"buyGold2Value", DataMaster::buyGold2Value, 5500},
        {"buyGold3Value", DataMaster::buyGold3Value, 12000},
        {"buyGold4Value", DataMaster::buyGold4Value, 39000},
        {"buyGold5Value", DataMaster::buyGold5Value, 200000},
        {"continueValue", DataMaster::continueValue, 500},
        {"ballScore", DataMaster::ballScore, 10},
        {"ballScoreBonus", DataMaster::ballScoreBonus, 5},
        {"levelUpScoreBase", DataMaster::levelUpScoreBase, 1500},
        {"levelUPScorePerLevel", DataMaster::levelUPScorePerLevel, 1500},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // constant that differs.
    for (const auto& c : table) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Single precision, each the float nearest to its decimal value.
struct FloatConstant {
    const char* name;
    // A double constant within range converts to this field without an error, even inside braces,
    // and so loses its type. The static assertions below exist for that reason.
    float actual;
    // Kept in double so that the row shows the decimal as written; the loop rounds it to float
    // just before comparing.
    double decimal;
};

TEST(DataMasterTest, SinglePrecisionConstants) {
    // decltype of a member name gives its declared type, const included, so plain float would not
    // match. A new float constant needs a line here as well as a row in the table.
    static_assert(std::is_same_v<decltype(DataMaster::shuffleValueMax), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballDropDelay), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::connectDistance), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::connectDistanceCol), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::bossSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::bombSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::bombBigSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballSeedSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballBigSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballBigColSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballBigCheckColSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballColSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballCheckColSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballBombColSize), const float>);
    static_assert(std::is_same_v<decltype(DataMaster::ballBombBigColSize), const float>);
    const FloatConstant table[] = {
        {"shuffleValueMax", DataMaster::shuffleValueMax, 2.0},
        {"ballDropDelay", DataMaster::ballDropDelay, 1.0},
        {"connectDistance", DataMaster::connectDistance, 0.625},
        {"connectDistanceCol", DataMaster::connectDistanceCol, 0.9375},
        {"bossSize", DataMaster::bossSize, 0.7},
        {"ballSize", DataMaster::ballSize, 0.7},
        {"bombSize", DataMaster::bombSize, 0.8},
        {"bombBigSize", DataMaster::bombBigSize, 0.85},
        {"ballSeedSize", DataMaster::ballSeedSize, 0.7},
        {"ballBigSize", DataMaster::ballBigSize, 0.7},
        {"ballBigColSize", DataMaster::ballBigColSize, 0.5},
        {"ballBigCheckColSize", DataMaster::ballBigCheckColSize, 0.5},
        {"ballColSize", DataMaster::ballColSize, 0.36},
        {"ballCheckColSize", DataMaster::ballCheckColSize, 0.39},
        {"ballBombColSize", DataMaster::ballBombColSize, 0.475},
        {"ballBombBigColSize", DataMaster::ballBombBigColSize, 0.5},
    };
    // Exact equality is right here because both sides are rounded to float the same way. Without
    // the cast, 0.7 would fail: the nearest float, widened to double, is about 0.69999999.
    for (const auto& c : table) EXPECT_EQ(c.actual, static_cast<float>(c.decimal)) << c.name;
    // Shows that the cast in the loop is needed: this value differs from the double 0.7.
    EXPECT_NE(static_cast<double>(DataMaster::bossSize), 0.7) << "0.7 is not exact in single precision";
    // The counterpart: 0.625 is 1/2 + 1/8, which binary holds exactly, so widening changes
    // nothing.
    EXPECT_EQ(static_cast<double>(DataMaster::connectDistance), 0.625);
}

// Enumerators are numbered from 0, so an End placed last equals the number of members before it,
// and inserting a member shifts it. Code that loops up to End or sizes arrays by it depends on
// these numbers.
TEST(DataMasterTest, EnumerationEndsCountTheirMembers) {
    EXPECT_EQ(ToInt(DataMaster::BallType::End), 5);
    // BallType goes on after End: 5 counts only the colours, and further kinds run up to 14. End
    // is therefore no upper bound for a ball's kind.
    EXPECT_EQ(ToInt(DataMaster::BallType::DangleKeyBubble), 14);
    EXPECT_EQ(ToInt(DataMaster::BombType::End), 7);
    EXPECT_EQ(ToInt(DataMaster::ItemType::End), 5);
    EXPECT_EQ(ToInt(DataMaster::KillEffectType::End), 4);
    EXPECT_EQ(ToInt(DataMaster::LimitType::End), 2);
    // The last goal is checked next to End, 21 and 22, which shows that no number lies between
    // them.
    EXPECT_EQ(ToInt(DataMaster::GoalType::ColorBox), 21);
    EXPECT_EQ(ToInt(DataMaster::GoalType::End), 22);
    EXPECT_EQ(ToInt(DataMaster::AdRequestType::End), 18);
    EXPECT_EQ(ToInt(DataMaster::RankGameType::End), 5);
    // Languages are tied to a separate constant instead of an End, so adding one after Hindi means
    // raising languageCount too.
    EXPECT_EQ(ToInt(DataMaster::LanguageType::Hindi), DataMaster::languageCount - 1);
    EXPECT_EQ(ToInt(DataMaster::BossType::End), 3);
    EXPECT_EQ(ToInt(DataMaster::MapType::End), 7);
}

TEST(DataMasterTest, OnlyKindsBelowEndAreColours) {
    // Runs over the numbers 0 to 14, including End itself: 0 to 4 must be colours, 5 to 14 must
    // not.
    for (int kind = 0; kind <= ToInt(DataMaster::BallType::DangleKeyBubble); ++kind) {
        EXPECT_EQ(DataMaster::IsColor(static_cast<DataMaster::BallType>(kind)), kind < 5) << kind;
    }
    // A signed test for "below End" alone would accept -1, so the lower bound needs its own check.
    EXPECT_FALSE(DataMaster::IsColor(static_cast<DataMaster::BallType>(-1)));
}

}  // namespace
