/*
 * Tests what DBManager answers when asked about a stage and step, for stored records as well as
 * absent ones. The local Table helper turns records into table text and InputDBData reads it back,
 * so the queries see values that have been through both the writer and the parser. Repeated stage
 * numbers become successive steps. The tests cover the default record, the fallbacks for missing
 * steps, the form each value is returned in, and the totals.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "core/DBManager.h"
#include "core/StageLines.h"
#include "core/StageTableFormat.h"

namespace {

using StageInfo = DBManager::StageInfo;
using stage_lines::Derived;

// Every record ends with a newline, the last one included. The order matters, since the first line
// of a stage becomes its step 0.
std::string Table(std::initializer_list<StageInfo> records) {
    std::string text;
    for (const StageInfo& info : records) text += DBManager::GetDBText(info) + '\n';
    return text;
}

// Walks the field list instead of naming each member, so a field added to the list with a default
// other than 0 fails here until it is entered below.
TEST(DBManagerQueryTest, DefaultRecord) {
    const StageInfo info = DBManager::CreateDefaultStageInfo();
    EXPECT_EQ(info.stageNum, 0);
    EXPECT_EQ(info.limitType, DataMaster::LimitType::Turn);
    EXPECT_TRUE(info.goalTypes.Empty());
    EXPECT_EQ(info.bossType, u'0');
    EXPECT_EQ(info.bossSpecialType, u'0');
    // Every integer not named here is 0.
    const std::map<std::string_view, int> nonZero = {
        {"limit", 30}, {"ballCount", 64}, {"starPers", 200}, {"reaperTypes", 222222}, {"ufoWall", 1000000},
        {"dropType", 222222222}, {"cloudPos", 222222222}, {"dangleCover", 22222},
    };
    int sectorCodes = 0;
    for (const stagetable::Field& field : stagetable::Fields()) {
        // Fields of other kinds cannot be compared as integers; those with a fixed default are
        // checked by name above.
        if (field.kind != stagetable::FieldKind::Int && field.kind != stagetable::FieldKind::TrimmedInt) continue;
        int expected = nonZero.contains(field.name) ? nonZero.at(field.name) : 0;
        if (field.name.starts_with("blockSector")) {
            expected = 222222222;
            ++sectorCodes;
        }
        // One expected value covers a whole array, so each of the star weights must be 200.
        for (int element = 0; element < field.length; ++element) {
            EXPECT_EQ(stagetable::ReadInt(info, field, element), expected) << field.name << '[' << element << ']';
        }
    }
    // Counts fields, not elements. Without it, a renamed or dropped sector field would pass
    // unnoticed.
    EXPECT_EQ(sectorCodes, 27);
}

// A whole record and a single value fall back differently. GetStageInfo gives the default record
// for a missing step, while GetLimitValue uses the stage's step 0 if the stage has one.
TEST(DBManagerQueryTest, MissingRecordsGiveTheDefaultRecordWithTheAskedNumber) {
    DBManager db;
    db.InputDBData(Table({{.stageNum = 1, .limit = 10},
                          {.stageNum = 3, .limit = 31},
                          {.stageNum = 3, .limit = 32},
                          {.stageNum = 3, .limit = 33},
                          {.stageNum = 9999, .limit = 99}}));
    StageInfo expected;
    expected.stageNum = 1;
    // Stage 1 has only step 0 with limit 10, yet step 1 reads as the default with limit 30.
    EXPECT_EQ(db.GetStageInfo(1, 1), expected);
    EXPECT_EQ(db.GetStageInfo(1, 2), expected);
    expected.stageNum = 2;
    EXPECT_EQ(db.GetStageInfo(2, 0), expected);
    expected.stageNum = 9999;
    // The line for stage 9999 held limit 99, but its number is not accepted, so the stage reads as
    // absent.
    EXPECT_EQ(db.GetStageInfo(9999, 0), expected);
    EXPECT_EQ(db.GetLimitValue(9999, 0), 30);

    // A count of 0 means either a single step or no stage at all: stages 1 and 2 give the same
    // answer.
    EXPECT_EQ(db.GetStepCount(1), 0);
    EXPECT_EQ(db.GetStepCount(2), 0);
    EXPECT_EQ(db.GetStepCount(3), 2);
    EXPECT_EQ(db.GetLimitValue(3, 1), 32);
    EXPECT_EQ(db.GetLimitValue(3, 2), 33);
    // Steps 3 and -1 lie outside 0 to 2, so both give the 31 of step 0.
    EXPECT_EQ(db.GetLimitValue(3, 3), 31);
    EXPECT_EQ(db.GetLimitValue(3, -1), 31);
}

TEST(DBManagerQueryTest, BeforeTheLoadEveryStageIsDefault) {
    const DBManager db;
    EXPECT_EQ(db.GetBallCount(1, 0), 64);
    EXPECT_EQ(db.GetStepCount(1), 0);
}

TEST(DBManagerQueryTest, Forms) {
    DBManager db;
    db.InputDBData(Table({Derived({.limitType = DataMaster::LimitType::Time,
                                   .stageNum = 4,
                                   .limit = 75,
                                   .specialGoals = {0, 0, 0, 0, 2, 0, 1},
                                   .bossType = u'C',
                                   .bossHp = 12,
                                   .ufoWall = -5,
                                   .dangleCover = 10110,
                                   .blockSectorJelly = 12345678,
                                   .blockSectorWeb2 = -222})}));
    EXPECT_EQ(db.GetLimitType(4, 0), DataMaster::LimitType::Time);
    EXPECT_EQ(db.GetLimitValue(4, 0), 75);
    // No goal set was given to Derived; Special and Boss follow from the special goals and the
    // boss fields.
    EXPECT_EQ(db.GetGoalType(4, 0), (GoalTypeSet{DataMaster::GoalType::Special, DataMaster::GoalType::Boss}));
    EXPECT_EQ(db.GetBossHp(4, 0), 12);
    EXPECT_EQ(db.GetWallCount(4, 0), -5);
    EXPECT_EQ(db.GetBossType(4, 0), u'C');
    EXPECT_EQ(db.GetSpecialBossType(4, 0), u'0');

    std::array<int, 7> bombs = db.GetSpecialGoalList(4, 0);
    EXPECT_EQ(bombs, (std::array<int, 7>{0, 0, 0, 0, 2, 0, 1}));
    // The caller's array is its own, so writing 99 into it must leave the stored 2 alone.
    bombs[4] = 99;
    EXPECT_EQ(db.GetSpecialGoalList(4, 0)[4], 2);

    EXPECT_EQ(db.GetDangleCover(4, 0), "10110");
    // Digit codes come back as plain decimal text: eight digits are not padded to nine, and a
    // negative code keeps its minus sign.
    EXPECT_EQ(db.GetBlockSectorJelly(4, 0), "12345678");
    EXPECT_EQ(db.GetBlockSectorWeb2(4, 0), "-222");
    EXPECT_EQ(db.GetDropType(4, 0), "222222222");
    // Stage 5 is not in the table, so these are defaults, in the same form as stored values.
    EXPECT_EQ(db.GetCloudPos(5, 0), "222222222");
    EXPECT_EQ(db.GetDangleCover(5, 0), "22222");
    EXPECT_EQ(db.GetReaperTypes(5, 0), (std::array<int, 5>{222222, 222222, 222222, 222222, 222222}));
}

// The numbers sit in different slots, first, middle and last, so a total that skips a slot or a
// whole array comes out wrong.
TEST(DBManagerQueryTest, Sums) {
    StageInfo counted{.stageNum = 1,
                      .ufoGoals = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
                      .frogCounts = {2, 0, 3},
                      .frogGoal = 1,
                      .iceCounts = {1, 1, 1},
                      .iceGoal = 0,
                      .jailCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                      .ufoCover = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
                      .ufoCover2 = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                      .jailCover = {0, 1},
                      .jailCover2 = {0, 0, 2},
                      .colorBatY = {1, 0, 0},
                      .colorGhostG = {5, 0, 0},
                      .colorBatRCover = {0, 2, 0},
                      .colorBatPCover2 = {0, 0, 4},
                      .colorGhostBCover2 = {0, 0, 1}};
    StageInfo large{.stageNum = 2,
                    .ufoGoals = {INT_MIN, INT_MIN, 0, 0, 0, 0, 0, 0, 0, 0},
                    .frogCounts = {INT_MAX, INT_MAX, 0},
                    .frogGoal = 1,
                    .iceCounts = {INT_MIN, -1, 0},
                    .iceGoal = -3};
    // Ten times INT_MAX is about 21 billion, more than even an unsigned 32-bit sum could hold.
    for (int& value : large.jailCounts) value = INT_MAX;
    DBManager db;
    db.InputDBData(Table({counted, large, {.stageNum = 3, .iceCounts = {2, 2, 2}, .iceGoal = 1}}));

    // The goal only switches the total on and does not scale it: counts 2, 0 and 3 with goal 1
    // give 5. With an ice goal of 0 the counts are ignored.
    EXPECT_EQ(db.GetFrogGoalCount(1, 0), 5);
    EXPECT_EQ(db.GetIceGoalCount(1, 0), 0);
    EXPECT_EQ(db.GetIceGoalCount(3, 0), 6);
    EXPECT_EQ(db.GetUFOGoalCount(1, 0), 11);
    EXPECT_EQ(db.GetUFOCoverGoalCount(1, 0), 3);
    EXPECT_EQ(db.GetUFOCover2GoalCount(1, 0), 4);
    EXPECT_EQ(db.GetJailGoalCount(1, 0), 55);
    EXPECT_EQ(db.GetJailCoverGoalCount(1, 0), 1);
    EXPECT_EQ(db.GetJailCover2GoalCount(1, 0), 2);
    // Plain, covered and double-covered bats of all colours share one total: 1 + 2 + 4 = 7. Ghosts
    // work alike: 5 + 1 = 6.
    EXPECT_EQ(db.GetColorBatGoalCount(1, 0), 7);
    EXPECT_EQ(db.GetColorGhostGoalCount(1, 0), 6);

    // Totals beyond the int range stop at its ends rather than wrapping.
    EXPECT_EQ(db.GetFrogGoalCount(2, 0), INT_MAX);
    // The goal is -3, and a negative goal switches the total off just as 0 does; otherwise this
    // would be INT_MIN.
    EXPECT_EQ(db.GetIceGoalCount(2, 0), 0);
    EXPECT_EQ(db.GetUFOGoalCount(2, 0), INT_MIN);
    EXPECT_EQ(db.GetJailGoalCount(2, 0), INT_MAX);
}

}  // namespace
