// The shipped stage table against the headless stage build: each stage's boards hold what their
// goals ask for, inside the walls, with nothing logged. The whole table takes most of a minute, so
// the test builds a spread of it, and the whole table when WISPWHIRL_ALL_STAGES is set (stagedb
// build reports the same for any table).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StageBuild.h"
#include "core/DBManager.h"
#include "platform/TempDirectory.h"

namespace {

// One stage in this many, besides those named below.
constexpr int spreadStride = 6;
// Stages whose last step is built on a board carried through earlier steps: key boxes behind
// walls (766, 824) and full boards of earlier goals (1019, 1156).
constexpr int carriedBoardStages[] = {766, 824, 1019, 1156};

std::string Describe(const stagebuild::StepReport& report) {
    std::string text = "stage " + std::to_string(report.stage) + " step " + std::to_string(report.step) + ":";
    for (const GameMaster::PlacementCount& count : report.placements) {
        text += " " + count.kind + " " + std::to_string(count.placed) + "/" + std::to_string(count.asked);
    }
    for (const std::string& problem : report.problems) text += "; " + problem;
    return text;
}

bool IsWhole(const stagebuild::StepReport& report) {
    return report.problems.empty() && std::ranges::all_of(report.placements, [](const auto& count) {
               return count.placed == count.asked;
           });
}

TEST(ShippedStagesTest, EveryStageBuildsWhatItsGoalsAskForInsideTheWalls) {
    stagebuild::StageBuilder builder;
    ASSERT_TRUE(builder.IsReady());
    const std::vector<int> stages = builder.Stages();
    ASSERT_GE(stages.size(), 1205u);
    const bool isWholeTable = std::getenv("WISPWHIRL_ALL_STAGES") != nullptr;
    int built = 0;
    for (const int stage : stages) {
        const bool isNamed = std::ranges::find(carriedBoardStages, stage) != std::end(carriedBoardStages);
        if (!isWholeTable && !isNamed && stage % spreadStride != 1) continue;
        ++built;
        for (const stagebuild::StepReport& report : builder.Build(stage)) {
            EXPECT_TRUE(IsWhole(report)) << Describe(report);
        }
    }
    EXPECT_GT(built, 200);
}

// A stage that asks for more rocks than its board has balls: the report names what went short.
TEST(ShippedStagesTest, AStepAskingMoreThanTheBoardHoldsIsReportedShort) {
    DBManager::StageInfo info{.stageNum = 300, .limit = 20, .ballCount = 30};
    info.rockCounts = {60, 0, 0};
    info.rockGoal = 60;
    const platform::fixtures::TempDirectory directory;
    const std::filesystem::path table = directory.Path() / "table.csv";
    std::ofstream(table, std::ios::binary) << DBManager::GetDBText(info) << '\n';

    stagebuild::StageBuilder builder{table};
    ASSERT_TRUE(builder.IsReady());
    const std::vector<stagebuild::StepReport> reports = builder.Build(300);
    ASSERT_EQ(reports.size(), 1u);
    const stagebuild::StepReport& report = reports[0];
    ASSERT_EQ(report.placements.size(), 1u) << Describe(report);
    EXPECT_EQ(report.placements[0].asked, 60);
    EXPECT_LE(report.placements[0].placed, 30);
    const auto names = [&](const std::string& text) {
        return std::ranges::any_of(report.problems, [&](const std::string& p) { return p.find(text) != p.npos; });
    };
    EXPECT_TRUE(names("the rock goal needs 60")) << Describe(report);
    EXPECT_TRUE(names("the game logged: ")) << Describe(report);
}

}  // namespace
