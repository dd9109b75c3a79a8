/*
 * Checks how the goal kinds of a stage follow from its record. The first test sets one rule's
 * fields at a time and compares what DeriveGoalTypes returns. The second writes a record as text,
 * loads it again and looks at the order of the kinds. The third changes single cells of a stage
 * line and holds the goals noted while loading against those derived from the loaded record. The
 * last covers the limits of the set itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"

namespace {

using StageInfo = DBManager::StageInfo;
using GoalType = DataMaster::GoalType;

struct GoalCase {
    const char* rule;
    // A plain function pointer, so the setters in the table can capture nothing and work only on
    // the record they are given.
    void (*set)(StageInfo&);
    GoalTypeSet expected;
};

TEST(GoalDerivationTest, OneKindPerRule) {
    // A goal need not be positive: the bomb and frog rows set -1 and still expect their kind. A
    // cover adds no kind of its own, so plain and covered saucers both give UFO, and plain and
    // covered drops both give Drop. The last rows expect an empty set: bosses and saucers need hit
    // points, jail hit points need jails, and colour boxes need their goal.
    const GoalCase cases[] = {
        {"1 star goals", [](StageInfo& s) { s.starGoals[4] = 1; }, {GoalType::Star}},
        {"2 bomb goals", [](StageInfo& s) { s.specialGoals[6] = -1; }, {GoalType::Special}},
        {"3 rock goal", [](StageInfo& s) { s.rockGoal = 3; }, {GoalType::Rock}},
        {"4 bat goal", [](StageInfo& s) { s.batGoal = 3; }, {GoalType::Bat}},
        {"5 ghost goal", [](StageInfo& s) { s.ghostGoal = 3; }, {GoalType::Ghost}},
        {"6 jelly goal", [](StageInfo& s) { s.jellyGoal = 3; }, {GoalType::Jelly}},
        {"7 drop goal", [](StageInfo& s) { s.dropGoal = 3; }, {GoalType::Drop}},
        {"8 score goal", [](StageInfo& s) { s.scoreGoal = 5000; }, {GoalType::Score}},
        {"9 boss hit points", [](StageInfo& s) { s.bossHp = 5; }, {GoalType::Boss}},
        {"10 saucer hit points", [](StageInfo& s) { s.ufoHps[1] = 2; }, {GoalType::UFO}},
        {"11 long-link goal", [](StageInfo& s) { s.overGoal = 3; }, {GoalType::Over}},
        {"12 clear-all goals", [](StageInfo& s) { s.clearStarGoals[2] = 1; }, {GoalType::ClearAllStar}},
        {"13 combo goal", [](StageInfo& s) { s.comboGoal = 3; }, {GoalType::Combo}},
        {"14 frog goal", [](StageInfo& s) { s.frogGoal = -1; }, {GoalType::Frog}},
        {"15 ice goal", [](StageInfo& s) { s.iceGoal = 1; }, {GoalType::Ice}},
        {"16 web goal", [](StageInfo& s) { s.webGoal = 3; }, {GoalType::SpiderWeb}},
        {"17 jails", [](StageInfo& s) { s.jailCounts[9] = 1; }, {GoalType::Jail}},
        {"18 reaper goal", [](StageInfo& s) { s.reaperGoal = 1; }, {GoalType::Reaper}},
        {"19 time-bomb goal", [](StageInfo& s) { s.timeBombGoal = 2; }, {GoalType::TimeBomb}},
        {"20 covered saucer hit points", [](StageInfo& s) { s.ufoCoverHps[0] = 2; }, {GoalType::UFO}},
        {"21 double-covered saucer hit points", [](StageInfo& s) { s.ufoCover2Hps[1] = 2; }, {GoalType::UFO}},
        {"22 covered jails", [](StageInfo& s) { s.jailCover[5] = 1; }, {GoalType::Jail}},
        {"23 double-covered jails", [](StageInfo& s) { s.jailCover2[0] = 1; }, {GoalType::Jail}},
        {"24 gold-key goal", [](StageInfo& s) { s.goldKeyGoal = 1; }, {GoalType::GoldKey}},
        {"25 colour-box goals", [](StageInfo& s) { s.colorBoxGoalR = 2; }, {GoalType::ColorBox}},
        {"26 colour bats, double-covered", [](StageInfo& s) { s.colorBatPCover2[2] = 1; }, {GoalType::Bat}},
        {"27 colour ghosts", [](StageInfo& s) { s.colorGhostR[1] = 1; }, {GoalType::Ghost}},
        {"28 covered-drop goal", [](StageInfo& s) { s.dropCoverGoal = 1; }, {GoalType::Drop}},
        {"29 double-covered-drop goal", [](StageInfo& s) { s.dropCover2Goal = 1; }, {GoalType::Drop}},
        {"30 cloud goal", [](StageInfo& s) { s.cloudGoal = 8; }, {GoalType::Cloud}},
        {"bosses without hit points", [](StageInfo& s) { s.bossCount = 2; }, {}},
        {"saucers without hit points", [](StageInfo& s) { s.ufoGoals[0] = 4; }, {}},
        {"jail hit points without jails", [](StageInfo& s) { s.jailHps = {2, 3}; }, {}},
        {"colour boxes without a colour-box goal", [](StageInfo& s) { s.colorBoxY[0] = 3; }, {}},
        {"covered rocks, star covers, dangles",
         [](StageInfo& s) {
             // All six are set at once because none of them may add a goal. Unlike covers on jails
             // or saucers, those on rocks and stars call for nothing by themselves.
             s.rockCoverCounts[0] = 1;
             s.rockCover2Counts[1] = 1;
             s.starCover[0] = 2;
             s.starCover2[1] = 2;
             s.dangleHps[0] = 3;
             s.dangleType[0] = 1;
         },
         {}},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each row starts from a new record, so a field set for one rule cannot satisfy the next.
        StageInfo info;
        c.set(info);
        EXPECT_EQ(DBManager::DeriveGoalTypes(info), c.expected);
        EXPECT_EQ(DBManager::DeriveGoalTypes(info).Count(), c.expected.Count());
    }
}

TEST(GoalDerivationTest, KindsInRuleOrderEachOnce) {
    StageInfo info;
    // The fields are set out of rule order, and two kinds are called for twice: UFO by ufoHps and
    // ufoCover2Hps, Drop by dropGoal and dropCover2Goal. The seven values must therefore come out
    // as five kinds, sorted by rule.
    info.cloudGoal = 1;
    info.ufoCover2Hps[0] = 2;
    info.scoreGoal = 100;
    info.dropCover2Goal = 1;
    info.dropGoal = 1;
    info.ufoHps[0] = 2;
    info.starGoals[0] = 1;

    DBManager db;
    // Going through the text form tests the goals that loading leaves in the database, not a
    // direct call of DeriveGoalTypes.
    db.InputDBData(DBManager::GetDBText(info));
    const GoalTypeSet goals = db.GetGoalType(0, 0);
    EXPECT_EQ(std::vector<GoalType>(goals.begin(), goals.end()),
              (std::vector<GoalType>{GoalType::Star, GoalType::Drop, GoalType::Score, GoalType::UFO, GoalType::Cloud}));
}

// The reader notes the goals as it reads the cells they depend on. Each integer cell of a line
// in turn, with a value (the default line has the others at their defaults, sector codes and
// all), loads as the goals its record calls for, in rule order.
TEST(GoalDerivationTest, ALineLoadsWithTheGoalsItsValuesCallFor) {
    const std::string line = stage_lines::Line(5, 30);
    // Cells 0 and 1 stay as Line wrote them, and the record is looked up with 5 below.
    for (int cell = 2; cell < stagetable::cellCount; ++cell) {
        // "00" is zero in value but not the same text as "0", so a reader that compared text would
        // disagree with the derivation here.
        for (const char* value : {"3", "-1", "00"}) {
            SCOPED_TRACE("cell " + std::to_string(cell) + " = " + value);
            DBManager db;
            const DBManager::LoadReport report = db.InputDBData(stage_lines::WithCell(line, cell, value));
            if (report.recordCount != 1) continue;  // a cell that is not an integer, or a weight that skips
            const StageInfo loaded = db.GetStageInfo(5, 0);
            const GoalTypeSet derived = DBManager::DeriveGoalTypes(loaded);
            // Compared as vectors, so the order has to agree as well as the members.
            EXPECT_EQ(std::vector<GoalType>(loaded.goalTypes.begin(), loaded.goalTypes.end()),
                      std::vector<GoalType>(derived.begin(), derived.end()));
        }
    }
}

TEST(GoalDerivationTest, SetHoldsGoalKindsOnly) {
    GoalTypeSet goals;
    EXPECT_TRUE(goals.Add(GoalType::ColorBox));
    // Adding a kind twice reports false and leaves the count at 1. End and numbers outside the
    // kinds, such as 40, are refused in the same way.
    EXPECT_FALSE(goals.Add(GoalType::ColorBox));
    EXPECT_FALSE(goals.Add(GoalType::End));
    EXPECT_FALSE(goals.Add(static_cast<GoalType>(40)));
    EXPECT_FALSE(goals.Contains(static_cast<GoalType>(-1)));
    EXPECT_EQ(goals.Count(), 1);
    EXPECT_EQ(GoalTypeName(GoalType::ColorBox), "ColorBox");
    EXPECT_EQ(GoalTypeName(static_cast<GoalType>(40)), "End");
}

}  // namespace
