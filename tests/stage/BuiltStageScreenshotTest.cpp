// Shipped stages as their construction builds them, obstacles placed, at the moment input opens:
// saved under the build folder's test-output/stages/ to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/GameMaster.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "support/HeadlessGame.h"

namespace {

// Construction and the start banners are over by then.
constexpr double openSeconds = 3.5;

// The name becomes both the end of the test's name and part of the picture's file name, so it must
// be unique and made of letters, digits or underscores, as GoogleTest requires.
struct Shot {
    const char* name;
    int stage;
};

class BuiltStageScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(BuiltStageScreenshotTest, AStageWithItsObstaclesPlaced) {
    const std::unique_ptr<platform::OffscreenCanvas> display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    testing_support::HeadlessGame game;
    ASSERT_TRUE(game.Main().StartStage(GetParam().stage));
    game.StepSeconds(openSeconds);
    const GameMaster& master = *GameMaster::GetInstance();
    // Stops the test here if input has not opened, so that no picture of a half-built board is
    // written.
    ASSERT_TRUE(master.isPlayable);
    // A stage that could not fit all its obstacles fails here with the kind named, but the picture
    // is still saved, since these checks do not end the test.
    for (const GameMaster::PlacementCount& count : master.placementCounts) {
        EXPECT_EQ(count.placed, count.asked) << count.kind;
    }

    const std::filesystem::path directory = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "stages";
    std::filesystem::create_directories(directory);
    // Stage 177 with the name timebombs becomes 177-timebombs.png.
    const std::string file =
        (directory / (std::to_string(GetParam().stage) + "-" + GetParam().name + ".png")).string();
    std::string error;
    EXPECT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), file, error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Stages, BuiltStageScreenshotTest,
                         ::testing::Values(Shot{"timebombs", 177}, Shot{"jails", 296}, Shot{"ice", 302},
                                           Shot{"jelly", 319}, Shot{"frogs", 397}, Shot{"saucers", 437}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
