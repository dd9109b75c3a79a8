/*
 * Brings a game to the lobby, opens its popups one after another through the player singleton and
 * saves a picture of each. Stored preferences decide beforehand what the popups show, and stepping
 * between opening and saving lets a popup appear or its animation reach the wanted moment. The
 * tests themselves assert only that drawing is possible; the pictures are judged by eye.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "support/HeadlessGame.h"
#include "support/ScreenshotFolder.h"
#include "support/StoredPreferences.h"

namespace {

// The shop, the star box, the collection and the daily popups over the lobby, written under the
// build folder for a person to look at.
class MetaScreenshotTest : public ::testing::Test {
protected:
    void Save(testing_support::HeadlessGame& game, const std::string& name) { shots.Save(game.GetScene(), name); }

    static void OpenLobby(testing_support::HeadlessGame& game) {
        game.StepSeconds(1.2);
        MenuManager::GetInstance()->OnClickTitleButton();
        game.StepSeconds(3.1);
        // The login reward of the first day stands over the lobby; it is shown on its own below.
        MenuManager::GetInstance()->OnClickClosePopupButton();
        game.StepFrames(1);
    }

    testing_support::ScreenshotFolder shots{"meta"};
};

TEST_F(MetaScreenshotTest, TheShopsPopups) {
    ASSERT_TRUE(shots.CanDraw());
    // The stored values must be ready before the game is built, since they are handed to its
    // constructor.
    testing_support::HeadlessGame game(testing_support::Holding({{"HasPackage2", 1}, {"Gold", 2500}}));
    OpenLobby(game);
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.ShowChargePopup();
    game.StepFrames(1);
    Save(game, "store.png");
    player.ShowSpecialShopPopup();
    game.StepFrames(1);
    Save(game, "special-shop.png");
    // The special shop was opened over the store, so both are hidden before the next picture.
    player.HideSpecialShopPopup();
    player.HideChargePopup();
    player.ShowPackageRecommandPopup();
    game.StepFrames(1);
    Save(game, "package-offer.png");
    player.HidePackageRecommandPopup();
    player.ShowItemAddPopup(DataMaster::ItemType::Pallette);
    // Half a second, where the other popups here get one frame, so the picture shows this one
    // further into its opening.
    game.StepSeconds(0.5);
    Save(game, "item-add.png");
    player.HideItemAddPopup();
    player.ShowErrorPopup();
    game.StepFrames(1);
    Save(game, "error.png");
}

TEST_F(MetaScreenshotTest, TheStarBoxOpeningAndTheCollection) {
    ASSERT_TRUE(shots.CanDraw());
    // One character per card, with '1' marking a card that is owned.
    std::string owned(150, '2');
    for (const int card : {0, 3, 4, 5, 9, 12, 13}) owned[static_cast<std::size_t>(card)] = '1';
    std::string sets(50, '2');
    // Set 4 is marked together with cards 12 to 14, which start at 4 * 3. Cards 3 to 5 are owned
    // as well, but set 1 stays at '2'.
    sets[4] = '1';
    for (const int card : {12, 13, 14}) owned[static_cast<std::size_t>(card)] = '1';
    testing_support::HeadlessGame game(testing_support::Holding({{"StarReward", 6}, {"HasCollection", owned}, {"HasCollectionSet", sets}}));
    OpenLobby(game);
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.OnClickedGetStarReward();
    game.StepSeconds(0.9);
    Save(game, "star-box.png");
    player.OnClickedOpenStarReward();
    // The same opening is pictured twice: 0.8 seconds in, and again after 2.2 more, 3.0 in total.
    game.StepSeconds(0.8);
    Save(game, "star-box-opening.png");
    game.StepSeconds(2.2);
    Save(game, "star-box-opened.png");
    player.HideStarRewardPopup();
    player.ShowCollectPopup();
    game.StepSeconds(0.3);
    Save(game, "collection.png");
    player.ChangeCollectInfo(4);
    game.StepFrames(1);
    Save(game, "card-view.png");
    player.HideCollectInfoPopup();
    // Sets share the numbering of slots from firstSetSlot on, so this picks set 1, whose cards are
    // owned while the set itself is unmarked.
    player.ChangeCollectSetInfo(PlayerInfoManager::firstSetSlot + 1);
    game.StepFrames(1);
    Save(game, "collection-reward.png");
}

TEST_F(MetaScreenshotTest, TheDailyMissionAndTheLoginReward) {
    ASSERT_TRUE(shots.CanDraw());
    // A stored login day of 1 lies before any real date, so the game sees a new day and shows the
    // login reward.
    testing_support::HeadlessGame game(testing_support::Holding(
        {{"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"Stage_3_Star", 1}, {"DailyMissionNum", 0}, {"LoginDateTime", 1}}));
    // The steps of OpenLobby are repeated here without its closing click, because the login reward
    // must still be standing for the first picture.
    game.StepSeconds(1.2);
    MenuManager::GetInstance()->OnClickTitleButton();
    game.StepSeconds(3.1);
    Save(game, "login-reward.png");
    MenuManager::GetInstance()->OnClickClosePopupButton();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.ShowDailyMission();
    game.StepFrames(1);
    Save(game, "daily.png");
    player.HideDailyPopup();
    // Raising the count to its target makes the mission complete. The popup is hidden before and
    // shown after, so it opens with the new count.
    player.dailyCount = player.GetDailyCountDone();
    player.ShowDailyMission();
    game.StepSeconds(0.7);
    Save(game, "daily-done.png");
    player.HideDailyPopup();
    player.ShowDailyLock();
    game.StepFrames(1);
    Save(game, "daily-locked.png");
}

}  // namespace
