#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"

namespace {

using StageInfo = DBManager::StageInfo;
using LimitType = DataMaster::LimitType;

// The records of the shipped table, in table order: a stage's lines are its mission steps.
std::vector<StageInfo> ShippedRecords() {
    return {
        {.stageNum = 1, .limit = 20, .starPers = {200, 200, 200, 200, 0}, .starGoals = {15, 15, 0, 0, 0}, .scoreMax = 3000},
        {.stageNum = 2, .limit = 25, .scoreGoal = 5000, .scoreMax = 8000},
        {.stageNum = 3, .limit = 25, .rockCounts = {6, 2, 0}, .rockGoal = 8, .scoreMax = 6000},
        {.limitType = LimitType::Time,
         .stageNum = 4,
         .limit = 60,
         .jellyCounts = {2, 2, 2, 2, 2, 0, 0, 0, 0, 0},
         .jellyGoal = 10,
         .scoreMax = 9000},
        {.stageNum = 5, .limit = 30, .starGoals = {0, 20, 0, 20, 0}, .scoreMax = 5000},
        {.stageNum = 5, .rockCounts = {4, 0, 0}, .rockGoal = 4, .scoreMax = 5000},
        {.stageNum = 5, .bossCount = 1, .bossType = u'B', .bossHp = 20, .ufoWall = 1130120, .scoreMax = 7000},
        {.stageNum = 6, .limit = 28, .dropGoal = 2, .dropStart = 1, .dropType = 122222222, .scoreMax = 6000},
        {.stageNum = 6, .scoreMax = 6000, .cloudPos = 101000000, .cloudGoal = 8},
        {.stageNum = 7,
         .limit = 30,
         .ufoGoals = {2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
         .ufoHps = {3, 0},
         .ufoStart = 2,
         .scoreMax = 7000},
        {.stageNum = 8,
         .limit = 35,
         .comboGoal = 5,
         .webCounts = {4, 2},
         .webGoal = 6,
         .timeBombCounts = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         .timeBombHps = {12, 0, 0},
         .timeBombGoal = 2,
         .scoreMax = 8000},
        {.limitType = LimitType::Turn, .stageNum = 9901, .limit = 30, .scoreMax = 20000},
        {.limitType = LimitType::Turn, .stageNum = 9902, .limit = 30, .scoreMax = 20000},
        {.limitType = LimitType::Time, .stageNum = 9903, .limit = 60, .scoreMax = 20000},
        {.limitType = LimitType::Time, .stageNum = 9904, .limit = 60, .scoreMax = 20000},
        {.limitType = LimitType::Time, .stageNum = 9905, .limit = 60, .scoreMax = 20000},
    };
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(StageDbAssetTest, ShippedTableIsWhatTheWriterMakes) {
    std::string expected;
    for (const StageInfo& info : ShippedRecords()) expected += DBManager::GetDBText(info) + '\n';
    if (ReadFile(DBManager::StageTablePath()) == expected) return;

    const std::filesystem::path made = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "StageDB.csv";
    std::filesystem::create_directories(made.parent_path());
    std::ofstream(made, std::ios::binary) << expected;
    FAIL() << DBManager::StageTablePath() << " differs from what the writer makes of the shipped records; "
           << "the writer's table is at " << made;
}

TEST(StageDbAssetTest, ShippedTableLoadsEveryRecord) {
    DBManager db;
    ASSERT_TRUE(db.LoadTextAsset(DBManager::StageTablePath()));
    const DBManager::LoadReport report = db.InitAdv();
    EXPECT_TRUE(report.rejectedLines.empty());

    std::map<int, int> steps;
    for (const StageInfo& info : ShippedRecords()) {
        const int step = steps[info.stageNum]++;
        EXPECT_EQ(db.GetStageInfo(info.stageNum, step), stage_lines::Derived(info)) << "stage " << info.stageNum;
    }
    for (const auto& [stage, count] : steps) EXPECT_EQ(db.GetStepCount(stage), count - 1) << "stage " << stage;
    for (int stage = DataMaster::rankStageBase; stage < DataMaster::rankStageBase + 5; ++stage) {
        EXPECT_TRUE(steps.contains(stage)) << "rank stage " << stage;
    }
    EXPECT_EQ(report.recordCount, static_cast<int>(ShippedRecords().size()));
}

}  // namespace
