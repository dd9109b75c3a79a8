// Rewarded videos on the whole game: each request pays into the screen that asked for it while
// that screen is open, once per video, and nothing once the screen has gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/AdManager.h"
#include "support/HeadlessGame.h"

namespace {

using Request = DataMaster::AdRequestType;
using Item = DataMaster::ItemType;
using Behaviour = platform::LocalAdClient::Behaviour;

// Runs each request against the whole headless game. Every test sets a screen up, asks for a video
// through the AdManager or a popup's button, lets game time pass, and then reads the player's
// gold, boosters or turns.
class RewardedVideoTest : public ::testing::Test {
protected:
    // A button pressed, and pressed again once the video has loaded, as a player gets one shown;
    // the placeholder video then runs to its end.
    void WatchVideo(Request request) {
        // LoadRewardAD takes no argument, so the request has to be set before it is called.
        ads.SetAdRequestType(request);
        ads.LoadRewardAD();
        // The first press starts the load. 1.5 s is long enough for it to finish, so the second
        // press has a video to show.
        game.StepSeconds(1.5);
        ads.LoadRewardAD();
        game.StepSeconds(3.5);
    }
    // A failed ASSERT here ends this helper but not the test that called it. The 4 s let the
    // stage's opening pass, since play is not open as soon as Main accepts the stage.
    void StartStage(int stage) {
        ASSERT_TRUE(game.Main().StartStage(stage));
        game.StepSeconds(4.0);
        ASSERT_TRUE(master.isPlayable);
    }
    // The sum over all five kinds also catches a booster paid into the wrong kind, which a look at
    // one count would miss.
    int Boosters() {
        return player.Item1Count() + player.Item2Count() + player.Item3Count() + player.Item4Count() + player.Item5Count();
    }

    // Declared first because members are built in order: the references below dereference
    // GetInstance() while the fixture is constructed, so the game has to exist by then.
    testing_support::HeadlessGame game;
    AdManager& ads = *AdManager::GetInstance();
    GameMaster& master = *GameMaster::GetInstance();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    MenuManager& menu = *MenuManager::GetInstance();
    platform::LocalOutsideClients& clients = *platform::LocalOutsideClients::GetInstance();
};

TEST_F(RewardedVideoTest, TheGoldVideoPaysAndShowsItsGoldThenClosesThePopups) {
    game.HoldTitle();
    player.ShowChargePopup();
    WatchVideo(Request::HeartCharge);
    EXPECT_EQ(player.Gold(), 200) << "the lobby pays 200";
    EXPECT_FALSE(player.IsActivedChargePopup()) << "the store the video was asked from closes";
    ASSERT_TRUE(player.IsActivedGoldRewardPopup());
    EXPECT_EQ(player.textRewardGoldText->text, "200");
    EXPECT_FALSE(menu.objTouchBlockBlack->ActiveSelf()) << "the wait frame is off once the video ends";
    // The popup opened at some moment within the 3.5 s step and was still open at its end, so a
    // further 2.1 s passes its 2 s wherever in that step it opened.
    game.StepSeconds(2.1);
    EXPECT_FALSE(player.IsActivedGoldRewardPopup()) << "the popup closes 2 s after it opened";
}

TEST_F(RewardedVideoTest, TheWaitFrameDarkensTheScreenWhileAVideoIsAskedFor) {
    game.HoldTitle();
    Behaviour never;
    never.load = Behaviour::Load::Never;
    // Set before the button is pressed, so that this very request meets a video that never loads
    // and the frame can lift only by its own time limit.
    clients.Ads().SetBehaviour(platform::LocalAdClient::Kind::RewardedVideo, never);
    player.OnClickedRewardToGoldButton();
    game.StepFrames(1);
    EXPECT_TRUE(menu.objTouchBlockBlack->ActiveSelf());
    game.StepSeconds(4.1);
    EXPECT_FALSE(menu.objTouchBlockBlack->ActiveSelf()) << "nothing loaded: the frame lifts after 4 s";
}

TEST_F(RewardedVideoTest, ABoosterVideoFromTheRefillPaysOneBoosterAndPlayGoesOn) {
    StartStage(3);
    // Pairs each booster with the request its refill must make. The loop opens the refill by the
    // first and checks the second.
    const std::pair<Item, Request> kinds[] = {{Item::Hammer, Request::BuyItem1}, {Item::Rainbow, Request::BuyItem2},
                                              {Item::Pallette, Request::BuyItem3}, {Item::Bomb, Request::BuyItem4},
                                              {Item::BombM, Request::BuyItem5}};
    for (const auto& [item, request] : kinds) {
        player.ShowItemAddPopup(item);
        ASSERT_FALSE(master.isPlayable);
        // Two presses again, as in WatchVideo, but through the popup's button, so the popup has to
        // choose the request itself.
        player.OnClickedRewardToItemChargeButton();
        EXPECT_EQ(ads.AdRequestType(), request);
        game.StepSeconds(1.5);
        player.OnClickedRewardToItemChargeButton();
        game.StepSeconds(3.5);
        EXPECT_FALSE(player.IsActivedItemAddPopup());
        EXPECT_TRUE(master.isPlayable);
    }
    // Five videos and five boosters in all: a kind paid twice or skipped would move this sum.
    EXPECT_EQ(Boosters(), 5);
    EXPECT_EQ(player.Item3Count(), 1);
}

TEST_F(RewardedVideoTest, AVideoCompletedTwicePaysOneBooster) {
    StartStage(3);
    Behaviour twice;
    twice.show = Behaviour::Show::CompleteTwice;
    // The client reports the end of one showing twice, so the second report must find the request
    // already paid.
    clients.Ads().SetBehaviour(platform::LocalAdClient::Kind::RewardedVideo, twice);
    platform::LogCapture log;
    player.ShowItemAddPopup(Item::Bomb);
    player.OnClickedRewardToItemChargeButton();
    game.StepSeconds(1.5);
    player.OnClickedRewardToItemChargeButton();
    game.StepSeconds(3.5);
    EXPECT_EQ(player.Item4Count(), 1);
    EXPECT_EQ(Boosters(), 1);
    EXPECT_TRUE(log.Contains("already paid"));
}

TEST_F(RewardedVideoTest, TheStageVideosPayIntoTheStage) {
    StartStage(3);
    const int turns = master.leftTurn;
    UIManager& ui = *UIManager::GetInstance();
    // Gives the payment a node to switch off, so the test can see that the offer is withdrawn.
    ui.objStartLimitBonusButton = &game.Root().AddChild("MoreTurnButton");
    WatchVideo(Request::MoreTurn);
    EXPECT_EQ(master.leftTurn, turns + 5);
    EXPECT_FALSE(ui.objStartLimitBonusButton->ActiveSelf()) << "the offer goes once paid";

    // The last payment left turns + 5. Setting 1 makes the count differ from the full limit by
    // far, so only a restart can bring it back to turns.
    master.leftTurn = 1;
    WatchVideo(Request::ExtraAdRetry);
    game.StepSeconds(4.0);
    EXPECT_EQ(master.leftTurn, turns) << "the stage started again with its whole limit";
}

// Each request's screen closed before its video ends: nothing is paid, and the log says why.
TEST_F(RewardedVideoTest, AVideoWhoseScreenHasGonePaysNothing) {
    game.HoldTitle();
    // With just the title held, none of these requests has its screen open, whether it would pay
    // gold, boosters or turns.
    for (const Request request :
         {Request::ContinueGame, Request::StarReward, Request::BuyReadyItem1, Request::BuyReadyItem3, Request::BuyItem1,
          Request::BuyItem5, Request::DailyBonusDouble, Request::MoreTurn, Request::ExtraAdItem1, Request::ExtraAdItem2,
          Request::ExtraAdRetry, Request::CollectFailDouble, Request::CollectCompDouble}) {
        // A new capture for each request, so that every one has to log its own refusal and cannot
        // pass on the message of the one before.
        platform::LogCapture log;
        const int gold = player.Gold();
        WatchVideo(request);
        EXPECT_TRUE(log.Contains("has gone; nothing is paid")) << ToInt(request);
        EXPECT_EQ(player.Gold(), gold) << ToInt(request);
        EXPECT_EQ(Boosters(), 0) << ToInt(request);
    }
}

TEST_F(RewardedVideoTest, ABoosterVideoThatEndsAfterTheRefillClosedPaysNothing) {
    StartStage(3);
    player.ShowItemAddPopup(Item::Hammer);
    player.OnClickedRewardToItemChargeButton();
    game.StepSeconds(1.5);
    player.OnClickedRewardToItemChargeButton();
    // Closed after the second press, when the video has been asked to show: the check for an open
    // screen must come at payment and not at the request.
    player.HideItemAddPopup();
    game.StepSeconds(3.5);
    EXPECT_EQ(Boosters(), 0);
}

TEST_F(RewardedVideoTest, TheCollectionVideosPayWhileTheirPopupIsOpen) {
    game.HoldTitle();
    // The balance after the video is exactly 500, so showing the popup must add no gold of its
    // own.
    player.ShowCollectRewardPopup(500);
    player.objCollectRewardPopup->SetActive(true);
    WatchVideo(Request::CollectCompDouble);
    EXPECT_EQ(player.Gold(), 500) << "the set's gold once more";
}

}  // namespace
