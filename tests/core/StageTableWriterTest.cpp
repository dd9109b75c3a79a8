/*
 * Checks that a stage record survives being turned into one line of table text and parsed again.
 * Records go out through DBManager::GetDBText, come in through InputDBData and are compared with
 * what GetStageInfo hands back. Two tests start from records, one starts from a full line of
 * cells, and one pins the text of single cells.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"

namespace {

using StageInfo = DBManager::StageInfo;
using LimitType = DataMaster::LimitType;
using stage_lines::Derived;
using stage_lines::SplitCells;

// Each call uses a fresh DBManager, so only this record can answer the lookup. The rejection check
// is an EXPECT because ASSERT macros return void and do not compile in a function with a result;
// after a failure the lookup still runs.
StageInfo ReadBack(const StageInfo& info) {
    DBManager db;
    const auto report = db.InputDBData(DBManager::GetDBText(info));
    EXPECT_TRUE(report.rejectedLines.empty());
    return db.GetStageInfo(info.stageNum, 0);
}

TEST(StageTableWriterTest, WrittenRecordsReadBackEqual) {
    // Covers the int extremes, characters beyond ASCII, and a carriage return and a space as boss
    // types, which a reader that trims whitespace would lose.
    const std::vector<StageInfo> records = {
        Derived({}),
        Derived({.limitType = LimitType::Time, .stageNum = 2000, .limit = 90, .starGoals = {20, 0, 0, 15, 0}}),
        Derived({.stageNum = INT_MIN, .limit = INT_MAX, .ballCount = -1, .starPers = {INT_MIN, 0, 0, 0, INT_MAX}}),
        Derived({.stageNum = 12,
                 .starPers = {200, 0, 400, 0, 1},
                 .specialGoals = {1, 2, 3, 4, 5, 6, 7},
                 .scoreGoal = 120000,
                 .bossCount = 1,
                 .bossType = u'B',
                 .bossHp = 30,
                 .bossSpecialType = u'F',
                 .ufoWall = 1123456,
                 .ufoGoals = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                 .ufoHps = {3, 6},
                 .jailCounts = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
                 .jailHps = {2, 4},
                 .timeBombCounts = {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0},
                 .timeBombHps = {9, 12, 15},
                 .colorGhostRCover2 = {1, 2, 3},
                 .cloudPos = 101000101,
                 .dangleCover = 10100,
                 .blockSectorJelly = 111000111,
                 .blockSectorWeb2 = 12345678}),
        Derived({.stageNum = 7, .bossType = u'\xE9', .bossSpecialType = u'\x4E2D'}),
        Derived({.stageNum = 8, .bossType = u'\r', .bossSpecialType = u' '}),
    };
    for (const StageInfo& info : records) {
        SCOPED_TRACE(DBManager::GetDBText(info));
        EXPECT_EQ(ReadBack(info), info);
    }
}

// Every cell a different value: a writer that put any element in another's cell would show.
TEST(StageTableWriterTest, EveryCellComesBackFromItsOwnPlace) {
    std::vector<std::string> cells(stagetable::cellCount);
    // Values rise by 37 per cell, from -4963 in cell 1 to 10688 in cell 424, so no two repeat.
    for (int cell = 0; cell < stagetable::cellCount; ++cell) cells[cell] = std::to_string(cell * 37 - 5000);
    // Cell 0 becomes the stage number looked up below. Cells 1, 45 and 47 hold letters and 403 is
    // blank, so the numbers there are replaced.
    cells[0] = "77";
    cells[1] = "T";
    cells[45] = "C";
    cells[47] = "A";
    cells[403] = "";
    const std::string line = stage_lines::JoinCells(cells);

    DBManager db;
    ASSERT_EQ(db.InputDBData(line).recordCount, 1);
    const StageInfo info = db.GetStageInfo(77, 0);
    EXPECT_EQ(DBManager::GetDBText(info), line);
    EXPECT_EQ(ReadBack(info), info);
}

TEST(StageTableWriterTest, LineFormat) {
    const std::string line = DBManager::GetDBText(
        {.limitType = LimitType::Time, .stageNum = 5, .limit = -40, .ballCount = 7});
    const std::vector<std::string> cells = SplitCells(line);
    ASSERT_EQ(cells.size(), 425u);
    EXPECT_EQ(cells[0], "5");
    EXPECT_EQ(cells[1], "T");
    EXPECT_EQ(cells[2], "-40");
    EXPECT_EQ(cells[134], "0");
    EXPECT_EQ(cells[135], "7");
    EXPECT_EQ(cells[45], "0");
    EXPECT_EQ(cells[403], "");
    EXPECT_EQ(cells[424], "22222");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(SplitCells(DBManager::GetDBText({}))[1], "M");
}

// This record skips Derived, so equality is not expected. End comes back as Time, the score goal
// of 10 yields Score in place of Combo, and bossSpecialHp drops from 6 to 0.
TEST(StageTableWriterTest, RecordFromElsewhereComesBackAsTheReaderMakesIt) {
    StageInfo info{.limitType = LimitType::End, .goalTypes = {DataMaster::GoalType::Combo}, .stageNum = 9};
    info.bossSpecialHp = 6;
    info.scoreGoal = 10;
    const StageInfo back = ReadBack(info);
    EXPECT_EQ(back.limitType, LimitType::Time);
    EXPECT_EQ(back.goalTypes, GoalTypeSet{DataMaster::GoalType::Score});
    EXPECT_EQ(back.bossSpecialHp, 0);
}

}  // namespace
