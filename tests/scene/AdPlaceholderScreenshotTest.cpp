#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "services/AdManager.h"
#include "support/HeadlessGame.h"

namespace {

// What a player sees of the local ad client over a stage: its banner strip, then a rewarded
// video's placeholder. The pictures are written to the test output folder to be looked at.
TEST(AdPlaceholderScreenshotTest, TheBannerAndTheRewardedVideoShowOverAStage) {
    testing_support::HeadlessGame game;
    game.GetScene().GetDevice().SetScreenSize(720, 1280);
    ASSERT_TRUE(game.Main().StartStage(7));
    game.StepSeconds(4.0);
    AdManager& ads = *AdManager::GetInstance();
    ads.Init();
    ads.LoadBannerAD();
    game.StepSeconds(1.5);
    ads.LoadBannerAD();

    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    std::string error;
    const std::filesystem::path banner = directory / "ad-banner.png";
    ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), banner.string(), error)) << error;

    ads.PreLoadRewardAD();
    game.StepSeconds(1.5);
    ads.LoadRewardAD();
    game.StepSeconds(1.0);
    ASSERT_NE(game.Root().Find("AdLayer/AdRewardedVideo"), nullptr);
    const std::filesystem::path video = directory / "ad-rewarded-video.png";
    ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), video.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(banner), 10000u);
    EXPECT_GT(std::filesystem::file_size(video), 10000u);
}

}  // namespace
