#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Preferences.h"
#include "support/HeadlessGame.h"
#include "support/ScreenshotFolder.h"
#include "support/StoredPreferences.h"

namespace {

// The title, the lobby at its first stage and further on, and a popup over it, written under the
// build folder for a person to look at.
class LobbyScreenshotTest : public ::testing::Test {
protected:
    void Save(testing_support::HeadlessGame& game, const std::string& name) { shots.Save(game.GetScene(), name); }

    // Stages 1 to `cleared` recorded as a clear leaves them.
    static std::unique_ptr<platform::Preferences> Cleared(int cleared) {
        testing_support::Stored stored;
        for (int stage = 1; stage <= cleared; ++stage) stored.emplace_back("Stage_" + std::to_string(stage) + "_Star", 1);
        return testing_support::Holding(stored);
    }

    static void OpenLobby(testing_support::HeadlessGame& game) {
        game.StepSeconds(1.2);
        MenuManager::GetInstance()->OnClickTitleButton();
        game.StepSeconds(3.0);
    }

    testing_support::ScreenshotFolder shots{"lobby"};
};

TEST_F(LobbyScreenshotTest, TheTitleAndTheLobbyAreDrawn) {
    ASSERT_TRUE(shots.CanDraw());
    testing_support::HeadlessGame title;
    title.StepSeconds(1.2);
    Save(title, "title.png");

    testing_support::HeadlessGame first;
    OpenLobby(first);
    EXPECT_EQ(first.Main().CurrentView(), "lobby");
    Save(first, "lobby-stage-1.png");

    testing_support::HeadlessGame further(Cleared(399));
    OpenLobby(further);
    EXPECT_EQ(MenuManager::GetInstance()->GetLastStage(), 400);
    Save(further, "lobby-stage-400.png");

    PlayerInfoManager::GetInstance()->ShowOptionPopup();
    further.StepFrames(1);
    Save(further, "lobby-popup.png");
}

}  // namespace
