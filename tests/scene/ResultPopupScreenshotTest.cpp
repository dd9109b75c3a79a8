#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/Display.h"
#include "platform/Node.h"
#include "platform/OffscreenCanvas.h"
#include "support/HeadlessGame.h"

namespace {

// What a player sees when a stage ends: the clear popup with its star, score and gold, the
// continue offer, and the game-over popup after giving up. The pictures are written to the test
// output folder to be looked at.
class ResultPopupScreenshotTest : public ::testing::Test {
protected:
    ResultPopupScreenshotTest() {
        game.GetScene().GetDevice().SetScreenSize(720, 1280);
        std::filesystem::create_directories(directory);
    }

    void Shoot(const std::string& name) {
        auto display = platform::OffscreenCanvas::Create();
        ASSERT_TRUE(display);
        std::string error;
        const std::filesystem::path path = directory / name;
        ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), path.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }

    // Starts the stage and steps until input opens.
    GameMaster& Play(int stage) {
        EXPECT_TRUE(game.Main().StartStage(stage));
        game.StepSeconds(4.0);
        return *GameMaster::GetInstance();
    }

    testing_support::HeadlessGame game;
    const std::filesystem::path directory = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "results";
};

TEST_F(ResultPopupScreenshotTest, TheClearPopupOfAFirstClear) {
    GameMaster& master = Play(12);
    master.TestWin();
    // The bonus bombs, the leftover bombs, then the popup's star and count-up.
    game.StepSeconds(12.0);
    ASSERT_TRUE(UIManager::GetInstance()->IsActivedClearPopup());
    Shoot("clear.png");
}

TEST_F(ResultPopupScreenshotTest, StageOnesWelcomeGiftOverItsClearPopup) {
    GameMaster& master = Play(1);
    master.TestWin();
    game.StepSeconds(12.0);
    ASSERT_TRUE(master.objMissionClearEffect == nullptr || master.objMissionClearEffect->ActiveSelf());
    Shoot("welcome.png");
}

TEST_F(ResultPopupScreenshotTest, TheContinueOfferAndTheFailPopup) {
    GameMaster& master = Play(9);
    master.leftTurn = 1;
    master.FinishTurn();
    game.StepSeconds(2.5);
    ASSERT_TRUE(UIManager::GetInstance()->IsActivedContinuePopup());
    Shoot("continue.png");

    master.OnClickedGiveUpButton();
    game.StepSeconds(1.0);
    ASSERT_TRUE(UIManager::GetInstance()->IsActivedGameOverPopup());
    Shoot("fail.png");
}

}  // namespace
