/*
 * Tests how edits to a DBManager's stage records behave in memory and on disk. Records arrive as
 * table text, either straight through InputDBData or through SetTextAsset followed by Start, and
 * InputNewDBData or SetTestMissionInfo then changes them. SaveDBText writes newStageDB.csv into
 * the data path; success brings the asset's records back, while failure keeps the edits.
 * LogCapture shows that refused work is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/DBManager.h"
#include "core/StageLines.h"
#include "platform/Log.h"
#include "platform/TempDirectory.h"

namespace {

using StageInfo = DBManager::StageInfo;
using stage_lines::Line;
using stage_lines::Table;

// Binary mode keeps line ends as written, so the text can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DBManagerEditTest, InputNewDBData) {
    DBManager db;
    db.InputDBData(Table({Line(1, 10), Line(2, 20), Line(2, 21)}));

    db.InputNewDBData(1, 0, {.stageNum = 1, .limit = 11});
    EXPECT_EQ(db.GetLimitValue(1, 0), 11);

    // Only weights of exactly 0 remove a stored record; -1 replaces it.
    db.InputNewDBData(2, 1, {.stageNum = 2, .starPers = {0, 0, 0, 0, 0}});
    // The step count is the highest step number, not the number of records: stage 2 had steps 0
    // and 1, so removing step 1 leaves 0.
    EXPECT_EQ(db.GetStepCount(2), 0);
    db.InputNewDBData(1, 0, {.stageNum = 1, .limit = 12, .starPers = {-1, -1, -1, -1, -1}});
    EXPECT_EQ(db.GetLimitValue(1, 0), 12);

    // A new stage is added whatever its weights.
    db.InputNewDBData(5, 2, {.stageNum = 5, .limit = 52, .starPers = {0, 0, 0, 0, 0}});
    EXPECT_EQ(db.GetStepCount(5), 2);
    EXPECT_EQ(db.GetLimitValue(5, 2), 52);

    platform::LogCapture log;
    // Stage 5 exists by now, so an edit to its unknown step 3 is refused and logged, unlike the
    // edit that created the stage.
    const StageInfo before = db.GetStageInfo(5, 0);
    db.InputNewDBData(5, 3, {.stageNum = 5, .limit = 53});
    EXPECT_EQ(db.GetStageInfo(5, 0), before);
    EXPECT_EQ(db.GetStepCount(5), 2);
    EXPECT_TRUE(log.Contains("no mission step 3"));
}

// The stage argument wins over the record's own number, 8 over 99. The goal set is not worked out
// again: a score goal of 500 adds nothing to it.
TEST(DBManagerEditTest, SetTestMissionInfoKeepsTheGivenGoalSet) {
    DBManager db;
    db.SetTestMissionInfo(8, 1, {.goalTypes = {DataMaster::GoalType::Combo}, .stageNum = 99, .scoreGoal = 500});
    const StageInfo stored = db.GetStageInfo(8, 1);
    EXPECT_EQ(stored.stageNum, 8);
    EXPECT_EQ(stored.goalTypes, GoalTypeSet{DataMaster::GoalType::Combo});
    EXPECT_EQ(stored.scoreGoal, 500);
}

TEST(DBManagerEditTest, ExportWritesEveryStepInBlocksThenReloadsTheAsset) {
    platform::fixtures::TempDirectory directory;
    DBManager db;
    db.SetDataPath(directory.Path());
    db.SetTextAsset(Table({Line(1, 10), Line(2, 20), Line(1, 11), Line(1, 12)}));
    db.Start();
    db.SetTestMissionInfo(3, 0, {.limit = 30});
    // Weights decide what is exported: step 0 of stage 4, with -1 and zeros, is left out, while
    // step 1, with a single 1, is written.
    db.SetTestMissionInfo(4, 0, {.limit = 40, .starPers = {-1, 0, 0, 0, 0}});
    db.SetTestMissionInfo(4, 1, {.limit = 41, .starPers = {0, 0, 0, 0, 1}});

    ASSERT_TRUE(db.SaveDBText());

    // All step 0 lines come first, then step 1, then step 2, with stages ascending inside each
    // block.
    EXPECT_EQ(ReadFile(directory.Path() / "newStageDB.csv"),
              Table({Line(1, 10), Line(2, 20), Line(3, 30), Line(1, 11),
                     DBManager::GetDBText({.stageNum = 4, .limit = 41, .starPers = {0, 0, 0, 0, 1}}), Line(1, 12)}));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "newStageDB.csv.tmp"));
    // Edits live only in the export; the records are the asset's again.
    EXPECT_EQ(db.GetStepCount(3), 0);
    EXPECT_EQ(db.GetLimitValue(3, 0), 30);
    // The edit had set 41 here, so the default limit of 30 shows that it is gone.
    EXPECT_EQ(db.GetLimitValue(4, 1), 30);
    EXPECT_EQ(db.GetStepCount(1), 2);

    // Read back, every record is filed under its step again, save stage 4: its step 1 line is now its first.
    DBManager reread;
    reread.InputDBData(ReadFile(directory.Path() / "newStageDB.csv"));
    for (int step : {0, 1, 2}) EXPECT_EQ(reread.GetStageInfo(1, step), db.GetStageInfo(1, step));
    EXPECT_EQ(reread.GetLimitValue(4, 0), 41);
}

TEST(DBManagerEditTest, FailedExportIsReportedAndChangesNothing) {
    platform::fixtures::TempDirectory directory;
    const std::filesystem::path target = directory.Path() / "newStageDB.csv";
    struct FailureCase {
        const char* name;
        std::filesystem::path dataPath;
        StageInfo edit;
        std::string logged;
    };
    // The comma is also the table's separator, so writing it as a boss letter would add a column.
    const FailureCase cases[] = {
        {"no data path", {}, {.limit = 33}, "no data path is set"},
        {"a missing directory", directory.Path() / "missing", {.limit = 33}, "Cannot write"},
        {"a letter that would split its line", directory.Path(), {.limit = 33, .bossType = u','}, "boss letter"},
    };
    // Each case starts with a fresh manager and an earlier export on disk, whose stream is closed
    // at once so that its text is flushed before the save.
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(target, std::ios::binary) << "earlier export\n"; }
        DBManager db;
        db.SetDataPath(c.dataPath);
        db.SetTextAsset(Table({Line(1, 10)}));
        db.Start();
        db.SetTestMissionInfo(3, 0, c.edit);

        platform::LogCapture log;
        EXPECT_FALSE(db.SaveDBText());
        EXPECT_TRUE(log.Contains(c.logged));
        // 33 differs from both the asset's 10 and the default 30, so the edit itself must have
        // survived.
        EXPECT_EQ(db.GetLimitValue(3, 0), 33);
        EXPECT_EQ(ReadFile(target), "earlier export\n");
        EXPECT_FALSE(std::filesystem::exists(directory.Path() / "newStageDB.csv.tmp"));
    }
}

TEST(DBManagerEditTest, LoadTextAssetKeepsTheTextWhenTheFileCannotBeRead) {
    platform::fixtures::TempDirectory directory;
    DBManager db;
    db.SetTextAsset(Line(1, 10));
    platform::LogCapture log;
    EXPECT_FALSE(db.LoadTextAsset(directory.Path() / "missing.csv"));
    // A directory counts as unreadable too, and each of the two failures logs one line.
    EXPECT_FALSE(db.LoadTextAsset(directory.Path()));
    EXPECT_EQ(db.TextAsset(), Line(1, 10));
    EXPECT_EQ(log.Lines().size(), 2u);

    { std::ofstream(directory.Path() / "table.csv", std::ios::binary) << Line(2, 20); }
    EXPECT_TRUE(db.LoadTextAsset(directory.Path() / "table.csv"));
    EXPECT_EQ(db.TextAsset(), Line(2, 20));
}

}  // namespace
