// What a player sees of the tutorials: a picture tutorial with its description, a small tip, the
// hand on stage 1's glowing link, the focus box of stage 125 and the force button tour. The
// pictures are written to test-output/tutorials to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "support/HeadlessGame.h"

namespace {

struct Shot {
    const char* file;
    int stage;
    double seconds;
};

TEST(TutorialScreenshotTest, EachTutorialShowsWhatItTeaches) {
    const Shot shots[] = {
        {"picture-stage7.png", 7, 6.0},        {"small-tip-stage148.png", 148, 8.5}, {"hand-stage1.png", 1, 4.5},
        {"focus-box-stage125.png", 125, 5.0},  {"force-tour-stage16.png", 16, 4.5},  {"picture-stage2.png", 2, 6.0},
        {"drop-board-stage5.png", 5, 5.5},     {"boss-board-stage26.png", 26, 4.0},  {"saucer-board-stage52.png", 52, 3.0},
    };
    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    const std::filesystem::path directory = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "tutorials";
    std::filesystem::create_directories(directory);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        testing_support::HeadlessGame game;
        game.GetScene().GetDevice().SetScreenSize(720, 1280);
        ASSERT_TRUE(game.Main().StartStage(shot.stage));
        game.StepSeconds(shot.seconds);
        std::string error;
        const std::filesystem::path path = directory / shot.file;
        ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), path.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
}

}  // namespace
