#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"
#include "platform/TempDirectory.h"

namespace {

using stage_lines::Line;
using stage_lines::Table;
using stage_lines::WithCell;

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

ToolRun RunStageDb(const std::string& arguments) {
    const std::string command = "'" WISPWHIRL_BINARY_DIR "/tools/stagedb/stagedb' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    ToolRun run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class StageDbToolTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = directory.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return "'" + path.string() + "'";
    }

    platform::fixtures::TempDirectory directory;
};

TEST_F(StageDbToolTest, CheckListsTheLineLeftOut) {
    const std::string file = Write("table.csv", Table({Line(1, 10), WithCell(Line(2, 20), 46, "12x"), Line(1, 11)}));
    const ToolRun run = RunStageDb("check " + file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("line 2: cell 46 (bossHp) \"12x\" is not an integer"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 stages, 2 steps; lines left out: 1"), std::string::npos) << run.out;
}

TEST_F(StageDbToolTest, CheckPassesAWholeTable) {
    const ToolRun run = RunStageDb("check " + Write("table.csv", Table({Line(1, 10), Line(2, 20)})));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "2 stages, 2 steps; lines left out: 0\n");
}

TEST_F(StageDbToolTest, ShowPrintsEveryFieldByName) {
    const DBManager::StageInfo info{.limitType = DataMaster::LimitType::Time,
                                    .stageNum = 3,
                                    .specialGoals = {0, 0, 0, 0, 2, 0, 0},
                                    .scoreGoal = 900,
                                    .bossType = u'B'};
    const std::string file = Write("table.csv", Table({Line(3, 10), DBManager::GetDBText(info)}));
    const ToolRun run = RunStageDb("show " + file + " 3 1");
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json record = nlohmann::json::parse(run.out);
    EXPECT_EQ(record.size(), 166u);
    EXPECT_EQ(record["limitType"], "Time");
    EXPECT_EQ(record["goalTypes"], nlohmann::json::parse(R"(["Special", "Score"])"));
    EXPECT_EQ(record["specialGoals"], nlohmann::json::parse("[0, 0, 0, 0, 2, 0, 0]"));
    EXPECT_EQ(record["bossType"], "B");
    EXPECT_EQ(record["blockSectorWeb2"], 222222222);

    const nlohmann::json missing = nlohmann::json::parse(RunStageDb("show " + file + " 3 2").out);
    EXPECT_EQ(missing["limit"], 30);
    EXPECT_EQ(missing["stageNum"], 3);
}

TEST_F(StageDbToolTest, WriteGivesBackTheTable) {
    const std::string table = Table({Line(1, 10), Line(2, 20), Line(1, 11)});
    const ToolRun run = RunStageDb("write " + Write("table.csv", "\xEF\xBB\xBF" + table));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, table);
}

TEST_F(StageDbToolTest, LintPassesTheShippedTable) {
    const ToolRun run = RunStageDb("lint '" + DBManager::StageTablePath().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("problems: 0"), std::string::npos) << run.out;
}

TEST_F(StageDbToolTest, LintListsEachProblem) {
    const DBManager::StageInfo rocks{.stageNum = 1, .limit = 20, .rockCounts = {2, 0, 0}, .rockGoal = 4, .scoreMax = 3000};
    const std::string file = Write("table.csv", Table({DBManager::GetDBText(rocks), WithCell(Line(2, 20), 46, "12x")}));
    const ToolRun run = RunStageDb("lint " + file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("line 2: cell 46 (bossHp) \"12x\" is not an integer"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("stage 1 step 0: rock goal 4 but 2 rocks and breakable walls"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("stage 3: missing"), std::string::npos) << run.out;
}

TEST_F(StageDbToolTest, ShowsStage125AsASixtySecondTimeStage) {
    const ToolRun run = RunStageDb("show '" + DBManager::StageTablePath().string() + "' 125");
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json record = nlohmann::json::parse(run.out);
    EXPECT_EQ(record["limitType"], "Time");
    EXPECT_EQ(record["limit"], 60);
}

TEST_F(StageDbToolTest, UsageErrors) {
    const std::string file = Write("table.csv", Table({Line(1, 10)}));
    const std::vector<std::string> cases = {"", "unknown " + file, "check", "check " + file + " " + file,
                                            "show " + file, "show " + file + " x", "lint", "lint " + file + " " + file,
                                            "check '" + (directory.Path() / "missing.csv").string() + "'"};
    for (const std::string& arguments : cases) {
        EXPECT_EQ(RunStageDb(arguments).exitCode, 2) << arguments;
    }
}

}  // namespace
