/*
 * Runs the stagedb program as a separate process and holds its check, show, write, lint and build
 * commands to their exit codes and printed text. A test builds table lines with the stage_lines
 * helpers, writes them into the fixture's temporary directory and passes the quoted path on the
 * command line; two tests read the shipped table instead. The exit codes asserted here form one
 * scheme: 0 for success, 1 when the table or the requested stage has something wrong, 2 for a bad
 * command line or a file that cannot be read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"
#include "platform/TempDirectory.h"
#include "support/ProgramRun.h"

namespace {

using stage_lines::Line;
using stage_lines::Table;
using stage_lines::WithCell;

using ToolRun = testing_support::ProgramRun;

// What the tool writes to standard output, with its errors too when asked.
ToolRun RunStageDb(const std::string& arguments, bool withErrors = false) {
    // The arguments go in as they are, so that a caller can pass several words; paths in them need
    // their own quotes. With 2>&1 the errors end up in run.out beside the normal output, otherwise
    // they are dropped.
    return testing_support::RunProgram("'" WISPWHIRL_BINARY_DIR "/tools/stagedb/stagedb' " + arguments +
                                       (withErrors ? " 2>&1" : " 2>/dev/null"));
}

class StageDbToolTest : public testing::Test {
protected:
    // Returns the path already in single quotes, ready for the command line. A second call with
    // the same name replaces the file, which the loops over cases below count on.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = directory.Path() / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tool opens it. Binary mode keeps carriage returns and byte-order
        // marks as given.
        std::ofstream(path, std::ios::binary) << text;
        return "'" + path.string() + "'";
    }

    // GoogleTest constructs a new fixture for each test, so no two tests share this object.
    platform::fixtures::TempDirectory directory;
};

TEST_F(StageDbToolTest, CheckListsTheLineLeftOut) {
    // Stage 2 has a single line and its cell 46 is bad, so the whole stage goes, while stage 1
    // keeps its two lines as steps 0 and 1. That gives the counts 1 stage, 2 steps, 1 line left
    // out. Lines count from 1, cells from 0.
    const std::string file = Write("table.csv", Table({Line(1, 10), WithCell(Line(2, 20), 46, "12x"), Line(1, 11)}));
    const ToolRun run = RunStageDb("check " + file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("line 2: cell 46 (bossHp) \"12x\" is not an integer; stage 2 is left out whole\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 stages, 2 steps; lines left out: 1;"), std::string::npos) << run.out;
}

TEST_F(StageDbToolTest, CheckPassesAWholeTable) {
    const ToolRun run = RunStageDb("check " + Write("table.csv", Table({Line(1, 10), Line(2, 20)})));
    EXPECT_EQ(run.exitCode, 0);
    // Compared whole, so that any further line on standard output fails the test.
    EXPECT_EQ(run.out, "2 stages, 2 steps; lines left out: 0; lines passed over, not of 425 cells: 0\n");
}

// Random bytes: lines of every length, none a record.
std::string RandomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // A fixed start value gives the same bytes on every run, and the unsigned arithmetic wraps by
    // definition.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top eight bits, because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST_F(StageDbToolTest, CheckTellsABadFileFromAnEmptyTable) {
    struct Case {
        const char* name;
        std::string text;
        int exitCode;
        const char* counts;
    };
    // A file without stages passes when it is empty or has blank lines alone, and fails as soon as
    // it holds another kind of line. The added ",0" makes 426 cells, which count as passed over;
    // the record with its five weights in cells 3 to 7 at zero has the right cell count but still
    // gives no stage. One short line among good stages is counted and does not fail the check.
    const Case cases[] = {
        {"empty", "", 0, "0 stages, 0 steps; lines left out: 0; lines passed over, not of 425 cells: 0\n"},
        {"blank lines", "\n\r\n\n", 0, "0 stages, 0 steps; lines left out: 0; lines passed over, not of 425 cells: 0\n"},
        {"a short line among stages", Table({Line(1, 10), "1,2,3", Line(2, 20)}), 0,
         "2 stages, 2 steps; lines left out: 0; lines passed over, not of 425 cells: 1\n"},
        {"one line too long", Line(1, 10) + ",0", 1,
         "0 stages, 0 steps; lines left out: 0; lines passed over, not of 425 cells: 1\n"
         "no stage in 1 lines: this is not a stage table\n"},
        {"lines of no record", Table({WithCell(WithCell(WithCell(WithCell(WithCell(Line(1, 10), 3, "0"), 4, "0"), 5, "0"), 6, "0"), 7, "0")}),
         1, "no stage in 1 lines"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunStageDb("check " + Write("table.csv", c.text));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_NE(run.out.find(c.counts), std::string::npos) << c.name << ": " << run.out;
    }

    // 1 << 20 is 1048576 bytes, well under the size limit, so the refusal comes from the contents.
    const ToolRun random = RunStageDb("check " + Write("random.bin", RandomBytes(1 << 20)));
    EXPECT_EQ(random.exitCode, 1);
    EXPECT_NE(random.out.find("0 stages, 0 steps"), std::string::npos) << random.out;
    EXPECT_NE(random.out.find("this is not a stage table"), std::string::npos) << random.out;
}

TEST_F(StageDbToolTest, CheckReadsOnlyARegularFileOfAtMostTheLimit) {
    const std::filesystem::path fifo = directory.Path() / "pipe.csv";
    // An ordinary open for reading waits until somebody writes to the pipe, and nobody does here,
    // so a tool that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The file starts with a good line and is then stretched to 67108865 bytes, one over the
    // limit, so that size is the ground for refusing it.
    const std::filesystem::path large = directory.Path() / "large.csv";
    { std::ofstream(large, std::ios::binary) << Line(1, 10); }
    // Sparse: no disk is used for it.
    std::filesystem::resize_file(large, DBManager::maxTableBytes + 1);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {fifo.string(), "it is not a regular file"},
        {directory.Path().string(), "it is a directory"},
        {large.string(), "it is 67108865 bytes, over the limit of 67108864 bytes"},
        {(directory.Path() / "missing.csv").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunStageDb("check '" + c.path + "'", true);
        EXPECT_EQ(run.exitCode, 2) << c.path;
        EXPECT_NE(run.out.find("Cannot read the stage table " + c.path + ": " + c.message), std::string::npos)
            << c.path << ": " << run.out;
    }
}

TEST_F(StageDbToolTest, ShowPrintsEveryFieldByName) {
    // The goal types are not set here: the tool has to derive Special from the 2 in specialGoals
    // and Score from the 900.
    const DBManager::StageInfo info{.limitType = DataMaster::LimitType::Time,
                                    .stageNum = 3,
                                    .specialGoals = {0, 0, 0, 0, 2, 0, 0},
                                    .scoreGoal = 900,
                                    .bossType = u'B'};
    // Line(3, 10) takes step 0, which makes the record under test step 1 of stage 3.
    const std::string file = Write("table.csv", Table({Line(3, 10), DBManager::GetDBText(info)}));
    const ToolRun run = RunStageDb("show " + file + " 3 1");
    // Stops here on failure, since parsing output that is not JSON would throw.
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json record = nlohmann::json::parse(run.out);
    // Pins the number of printed fields, so a field added to the record has to be counted here
    // too.
    EXPECT_EQ(record.size(), 166u);
    EXPECT_EQ(record["limitType"], "Time");
    EXPECT_EQ(record["goalTypes"], nlohmann::json::parse(R"(["Special", "Score"])"));
    EXPECT_EQ(record["specialGoals"], nlohmann::json::parse("[0, 0, 0, 0, 2, 0, 0]"));
    EXPECT_EQ(record["bossType"], "B");
    EXPECT_EQ(record["blockSectorWeb2"], 222222222);

}

TEST_F(StageDbToolTest, ShowRefusesAStageOrStepTheFileDoesNotHold) {
    const std::string file = Write("table.csv", Table({Line(3, 10), Line(3, 11), Line(4, 12)}));
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each text starts with a blank because it is appended to the file's path. Steps count from 0,
    // so the two lines of stage 3 are steps 0 to 1. A step of -1 is a number out of range, with
    // exit code 1, unlike the "x" in UsageErrors, which gives 2.
    const Case cases[] = {
        {" 5", "the table holds no stage 5"},
        {" 3 2", "stage 3 has mission steps 0 to 1, not 2"},
        {" 4 1", "stage 4 has mission steps 0 to 0, not 1"},
        {" 3 -1", "stage 3 has mission steps 0 to 1, not -1"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunStageDb("show " + file + c.arguments, true);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.out, std::string(c.message) + "\n") << c.arguments;
    }
    EXPECT_EQ(nlohmann::json::parse(RunStageDb("show " + file + " 3 1").out)["limit"], 11);
}

TEST_F(StageDbToolTest, WriteGivesBackTheTable) {
    // The lines of stage 1 stand apart, so output grouped by stage would not match. The byte-order
    // mark goes in with the file and must not come out.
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
    EXPECT_NE(run.out.find("line 2: cell 46 (bossHp) \"12x\" is not an integer; stage 2 is left out whole\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("stage 1 step 0: rock goal 4 but 2 rocks and breakable walls"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("stage 3: missing"), std::string::npos) << run.out;
}

TEST_F(StageDbToolTest, BuildReportsEachStepsPlacementAndWhatWentShort) {
    // Stage 300 has exactly the 3 rocks its goal needs. Stage 301 wants 60 bats with a ball count
    // of 30, so the build falls short.
    DBManager::StageInfo whole{.stageNum = 300, .limit = 20};
    whole.rockCounts = {3, 0, 0};
    whole.rockGoal = 3;
    DBManager::StageInfo crowded{.stageNum = 301, .limit = 20, .ballCount = 30};
    crowded.batCounts = {60, 0, 0};
    crowded.batGoal = 60;
    const std::string file =
        Write("table.csv", Table({DBManager::GetDBText(whole), DBManager::GetDBText(crowded)}));

    const ToolRun one = RunStageDb("build " + file + " 300");
    EXPECT_EQ(one.exitCode, 0) << one.out;
    // The exact text also shows that naming stage 300 keeps the crowded stage 301 out of the
    // counts.
    EXPECT_EQ(one.out, "stage 300 step 0: rocks 3/3\n1 stages, 1 steps built; steps short of a piece: 0; problems: 0\n");

    const ToolRun all = RunStageDb("build " + file);
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_NE(all.out.find("stage 301 step 0: the bat goal needs 60"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("2 stages, 2 steps built; steps short of a piece: 1;"), std::string::npos) << all.out;
}

TEST_F(StageDbToolTest, ShowsStage125AsASixtySecondTimeStage) {
    // No step is given, and show still prints a single record. Lint holds the same stage to 60
    // seconds because of the time-mode tutorial.
    const ToolRun run = RunStageDb("show '" + DBManager::StageTablePath().string() + "' 125");
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json record = nlohmann::json::parse(run.out);
    EXPECT_EQ(record["limitType"], "Time");
    EXPECT_EQ(record["limit"], 60);
}

TEST_F(StageDbToolTest, UsageErrors) {
    const std::string file = Write("table.csv", Table({Line(1, 10)}));
    // The table itself is good, so the code 2 comes from the arguments: no command, an unknown
    // one, too few or too many words, or a stage that is not a number. The last case is well
    // formed but names a file that does not exist, which gives the same code.
    const std::vector<std::string> cases = {"", "unknown " + file, "check", "check " + file + " " + file,
                                            "show " + file, "show " + file + " x", "lint", "lint " + file + " " + file,
                                            "build", "build " + file + " x", "build " + file + " 1 2 3",
                                            "check '" + (directory.Path() / "missing.csv").string() + "'"};
    for (const std::string& arguments : cases) {
        EXPECT_EQ(RunStageDb(arguments).exitCode, 2) << arguments;
    }
}

}  // namespace
