// The game program as a new user starts it: without a display, with a screenshot to take, with
// a stage that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/TempDirectory.h"
#include "support/ProgramRun.h"

namespace {

using testing_support::ProgramRun;

class CommandLineTest : public ::testing::Test {
protected:
    // The game with these arguments and a data folder of its own, its errors with its output. A
    // run that waits on real time where it should not would end by the timeout, and fail.
    ProgramRun Run(const std::string& arguments, const std::string& environment = "") const {
        return testing_support::RunProgram("timeout 120 env " + environment + " '" WISPWHIRL_BINARY_DIR
                                           "/wispwhirl' --data-dir '" + data.Path().string() + "' " + arguments +
                                           " 2>&1 </dev/null");
    }

    platform::fixtures::TempDirectory data;
};

TEST_F(CommandLineTest, WithoutADisplayAWindowIsRefusedWithStatusTwo) {
    const ProgramRun run = Run("", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("wispwhirl: there is no display to open the window on; --headless runs the game without one"),
              std::string::npos)
        << run.out;
}

TEST_F(CommandLineTest, AHeadlessScreenshotRunsItsGameTimeWithoutWaitingForIt) {
    const std::filesystem::path shot = data.Path() / "after-an-hour.png";
    const ProgramRun run = Run("--headless --stage 3 --screenshot '" + shot.string() + "' --after 3600");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::ifstream png(shot, std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(png), {});
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(CommandLineTest, AStageThatIsNotThereIsRefusedNamingTheStagesThereAre) {
    for (const char* stage : {"0", "-1", "1201", "9906", "2147483648", "99999999999999999999"}) {
        const ProgramRun run = Run(std::string("--headless --stage ") + stage);
        EXPECT_EQ(run.exitCode, 2) << stage;
        EXPECT_NE(run.out.find(std::string("wispwhirl: --stage: there is no stage ") + stage +
                               "; the stage table holds stages 1 to 1200 and 9901 to 9905\n"),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace
