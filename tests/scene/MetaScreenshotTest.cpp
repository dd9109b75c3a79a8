#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "support/HeadlessGame.h"
#include "support/StoredPreferences.h"

namespace {

// The shop, the star box, the collection and the daily popups over the lobby, written under the
// build folder for a person to look at.
class MetaScreenshotTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        const std::filesystem::path folder = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "meta";
        std::filesystem::create_directories(folder);
        return folder;
    }

    void Save(testing_support::HeadlessGame& game, const std::string& name) {
        const std::filesystem::path file = Folder() / name;
        std::filesystem::remove(file);
        std::string error;
        ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
    }

    static void OpenLobby(testing_support::HeadlessGame& game) {
        game.StepSeconds(1.2);
        MenuManager::GetInstance()->OnClickTitleButton();
        game.StepSeconds(3.1);
        // The login reward of the first day stands over the lobby; it is shown on its own below.
        MenuManager::GetInstance()->OnClickClosePopupButton();
        game.StepFrames(1);
    }

    std::unique_ptr<platform::OffscreenCanvas> display = platform::OffscreenCanvas::Create();
};

TEST_F(MetaScreenshotTest, TheShopsPopups) {
    ASSERT_TRUE(display);
    testing_support::HeadlessGame game(testing_support::Holding({{"HasPackage2", 1}, {"Gold", 2500}}));
    OpenLobby(game);
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.ShowChargePopup();
    game.StepFrames(1);
    Save(game, "store.png");
    player.ShowSpecialShopPopup();
    game.StepFrames(1);
    Save(game, "special-shop.png");
    player.HideSpecialShopPopup();
    player.HideChargePopup();
    player.ShowPackageRecommandPopup();
    game.StepFrames(1);
    Save(game, "package-offer.png");
    player.HidePackageRecommandPopup();
    player.ShowItemAddPopup(DataMaster::ItemType::Pallette);
    game.StepSeconds(0.5);
    Save(game, "item-add.png");
    player.HideItemAddPopup();
    player.ShowErrorPopup();
    game.StepFrames(1);
    Save(game, "error.png");
}

}  // namespace
