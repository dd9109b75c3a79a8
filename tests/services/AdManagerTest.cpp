/*
 * Tests when AdManager asks the ad client for an ad, when it shows one and what a rewarded video
 * pays. Requests are counted in the scene's log of outside calls, while payments are read from the
 * player's gold. LocalAdClient answers after some game time, so each test steps the clock between
 * a request and its effect. Behaviour settings make the client fail, skip or complete twice.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PlayerInfoManager.h"
#include "platform/Log.h"
#include "platform/outside/LocalOutsideClients.h"
#include "support/HeadlessGame.h"

namespace {

using Request = DataMaster::AdRequestType;
using Item = DataMaster::ItemType;
using Behaviour = platform::LocalAdClient::Behaviour;
using Kind = platform::LocalAdClient::Kind;

// The game's advertising wrapper over the local client, made as the title sequence makes it.
class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        // Keeps each switch of the wait frame in order, so that a test can tell a wait that was
        // restarted from one that ran out.
        ads.onWaitFrame = [this](bool isOn) { waitFrame.push_back(isOn); };
        ads.Init();
    }

    // How often the game asked the ad client for this, e.g. "interstitial.Show".
    int Asked(const std::string& call) {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise, and calls to other outside clients
        // are left out.
        for (const auto& c : game.GetScene().OutsideCalls().Calls()) count += c.client == "ads" && c.call == call;
        return count;
    }
    // Sets how the client answers from now on for one kind of ad. A test that sets nothing for
    // show gets a video that completes.
    void SetBehaviour(Kind kind, Behaviour::Load load, Behaviour::Show show = Behaviour::Show::Complete) {
        Behaviour behaviour;
        behaviour.load = load;
        behaviour.show = show;
        clients.Ads().SetBehaviour(kind, behaviour);
    }
    // Presses a video button and, once a video has loaded, again: the way a player gets one shown.
    void WatchVideo(Request request) {
        ads.SetAdRequestType(request);
        ads.LoadRewardAD();
        game.StepSeconds(1.5);
        ads.LoadRewardAD();
        game.StepSeconds(5.0);
    }

    testing_support::HeadlessGame game;
    // The game is declared above these references because it creates the instances they are bound
    // to.
    AdManager& ads = *AdManager::GetInstance();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    platform::LocalOutsideClients& clients = *platform::LocalOutsideClients::GetInstance();
    std::vector<bool> waitFrame;
};

TEST_F(AdManagerTest, AfterClearsTheInterstitialShowsEverySecondTime) {
    ads.PreLoadInterstitialAD();
    game.StepSeconds(1.5);
    std::vector<int> shownAfter;
    for (int stage = 7; stage <= 10; ++stage) {
        // Comparing the count before and after the call tells whether this very call showed an ad.
        const int before = Asked("interstitial.Show");
        ads.LoadInterstitialAD();
        if (Asked("interstitial.Show") > before) shownAfter.push_back(stage);
        // The placeholder plays and closes; the closed event loads the next one.
        game.StepSeconds(5.0);
    }
    // Stage 7 shows, 8 is passed over, 9 shows and 10 is passed over.
    EXPECT_EQ(shownAfter, (std::vector<int>{7, 9}));
}

TEST_F(AdManagerTest, ARetryShowsALoadedInterstitialWhateverTheAlternation) {
    ads.PreLoadInterstitialAD();
    game.StepSeconds(1.5);
    ads.LoadInterstitialAD();
    // The show just made leaves the count at 0. The retry below must show an ad and still leave it
    // there.
    ASSERT_EQ(ads.GetAdCount(), 0);
    game.StepSeconds(5.0);
    ads.LoadInterstitialRankAD();
    EXPECT_EQ(Asked("interstitial.Show"), 2);
    EXPECT_EQ(ads.GetAdCount(), 0) << "the retry leaves the alternation alone";
}

TEST_F(AdManagerTest, TheFirstLaunchNeverShowsTheTitleInterstitial) {
    ads.PreLoadInterstitialTitleAD();
    game.StepSeconds(1.5);
    ASSERT_TRUE(ads.IsLoadedInterstitialTitleAD());
    // The ad is loaded and ready, yet the first call only stores a TitleAdCount of 1. The second
    // call finds that count and shows the ad, which stands for a later launch.
    ads.LoadInterstitialTitleAD();
    EXPECT_EQ(Asked("interstitial.Show"), 0);
    EXPECT_EQ(game.GetScene().Prefs().GetInt("TitleAdCount"), 1);
    ads.LoadInterstitialTitleAD();
    EXPECT_EQ(Asked("interstitial.Show"), 1) << "the next launch shows it";
}

TEST_F(AdManagerTest, WithAdsRemovedOnlyRewardedVideosRun) {
    // The banner is asked for before ads are removed and its answer comes after, so the late
    // arrival has to be taken down.
    ads.LoadBannerAD();
    ads.SetRemoveAds(true);
    game.StepSeconds(1.5);
    EXPECT_EQ(Asked("banner.Remove"), 1) << "a banner that loads after the removal is taken away";
    // The total of all outside calls, so that any request made by the calls below would change it.
    const int asked = static_cast<int>(game.GetScene().OutsideCalls().Calls().size());
    ads.PreLoadBannerAD();
    ads.LoadBannerAD();
    ads.PreLoadInterstitialAD();
    ads.LoadInterstitialAD();
    ads.LoadInterstitialRankAD();
    ads.PreLoadInterstitialTitleAD();
    ads.LoadInterstitialTitleAD();
    EXPECT_FALSE(ads.IsLoadedInterstitialTitleAD());
    EXPECT_EQ(static_cast<int>(game.GetScene().OutsideCalls().Calls().size()), asked) << "no ad was asked for";

    const int gold = player.Gold();
    // Rewarded videos are the player's own choice and still pay after the removal.
    WatchVideo(Request::HeartCharge);
    EXPECT_EQ(player.Gold(), gold + 200);
}

TEST_F(AdManagerTest, PressingTwiceWhileAVideoLoadsStartsOneLoadAndRestartsTheWait) {
    ads.LoadRewardAD();
    game.StepSeconds(0.5);
    ads.LoadRewardAD();
    EXPECT_EQ(Asked("rewardedVideo.Load"), 1);
    // This is 4.2 seconds after the first press and 3.7 after the second. The wait frame has been
    // switched on twice and not yet off, so the second press must have replaced the first wait.
    game.StepSeconds(3.7);
    EXPECT_EQ(waitFrame, (std::vector<bool>{true, true})) << "the first wait was stopped, not finished";
    // At 4.6 seconds the restarted wait has run out, and only one switch to off is recorded for
    // the two presses.
    game.StepSeconds(0.4);
    EXPECT_EQ(waitFrame, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(ads.IsLoadingAd());
}

TEST_F(AdManagerTest, AVideoReportedCompleteTwicePaysOnce) {
    // The client reports the same video as completed twice, and only the first report may pay.
    SetBehaviour(Kind::RewardedVideo, Behaviour::Load::Succeed, Behaviour::Show::CompleteTwice);
    const int gold = player.Gold();
    platform::LogCapture log;
    WatchVideo(Request::HeartCharge);
    EXPECT_EQ(player.Gold(), gold + 200) << "the lobby pays 200 once";
    EXPECT_TRUE(log.Contains("already paid"));

    // The same request pays by place: 200 in the lobby, then 300 in a stage, which is 500 above
    // the starting gold.
    player.SetIsGaming(true);
    WatchVideo(Request::HeartCharge);
    EXPECT_EQ(player.Gold(), gold + 500) << "a stage pays 300";
}

TEST_F(AdManagerTest, AVideoThatFailsToLoadIsSkippedOrFailsPaysNothing) {
    SetBehaviour(Kind::RewardedVideo, Behaviour::Load::Fail);
    WatchVideo(Request::HeartCharge);
    EXPECT_EQ(player.Gold(), 0);
    EXPECT_EQ(Asked("rewardedVideo.Show"), 0);
    // If the loading flag stayed set after a failure, later presses would count as presses during
    // a load and start nothing.
    EXPECT_FALSE(ads.IsLoadingAd()) << "a failed load lets the next press try again";
    // Both ways of not finishing a video run in one game, so the second also shows that the first
    // left the manager able to load again.
    for (const auto show : {Behaviour::Show::Skip, Behaviour::Show::Fail}) {
        SetBehaviour(Kind::RewardedVideo, Behaviour::Load::Succeed, show);
        WatchVideo(Request::HeartCharge);
        EXPECT_EQ(player.Gold(), 0) << static_cast<int>(show);
        EXPECT_FALSE(ads.IsLoadingAd());
    }
    EXPECT_EQ(waitFrame.back(), false) << "the wait frame always closes";
}

TEST_F(AdManagerTest, TheRefillAsksForTheVideoOfTheSelectedBoosterOnly) {
    const std::pair<Item, Request> kinds[] = {{Item::Hammer, Request::BuyItem1}, {Item::Rainbow, Request::BuyItem2},
                                              {Item::Pallette, Request::BuyItem3}, {Item::Bomb, Request::BuyItem4},
                                              {Item::BombM, Request::BuyItem5}};
    // No time passes between the presses, since only the request type chosen for each booster is
    // checked here.
    for (const auto& [item, request] : kinds) {
        player.selectedItem = item;
        player.OnClickedRewardToItemChargeButton();
        EXPECT_EQ(ads.AdRequestType(), request);
    }

    player.selectedItem = Item::End;
    // Reset to End, so that a type left over from the loop cannot hide a change made by the press
    // below.
    ads.SetAdRequestType(Request::End);
    // Lets the video started by the loop come to rest, so that it cannot add to the counts
    // compared below.
    game.StepSeconds(5.0);
    // Loads and shows are added because a press may do either, depending on whether a video is
    // ready.
    const int loads = Asked("rewardedVideo.Load") + Asked("rewardedVideo.Show");
    player.OnClickedRewardToItemChargeButton();
    EXPECT_EQ(Asked("rewardedVideo.Load") + Asked("rewardedVideo.Show"), loads) << "no booster, no video";
    EXPECT_EQ(ads.AdRequestType(), Request::End);
}

TEST_F(AdManagerTest, TheBannerSitsInItsPlaceWhenTheScreenReportsNoDensity) {
    game.GetScene().GetDevice().SetDpi(0.0f);
    game.GetScene().GetDevice().SetScreenSize(0, 0);
    // The fixture has already run Init with the normal screen, so it runs again after the density
    // and size are set to 0.
    ads.Init();
    ads.LoadBannerAD();
    game.StepSeconds(1.5);
    // The first call starts the load, and this one comes when the banner has had time to arrive.
    ads.LoadBannerAD();
    ASSERT_TRUE(ads.IsBannerAdLoaded());
    const platform::Node* strip = game.Root().Find("AdLayer/AdBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->localPosition.y, -580.0f);
    ads.HideBannerAD();
    // Checks the node together with its parents, so hiding either the strip or a layer above it
    // counts as hidden.
    EXPECT_FALSE(strip->ActiveInHierarchy());
}

TEST(AdManagerZoneTest, APlacementWithoutAZoneIsNeverAskedFor) {
    testing_support::HeadlessGame game;
    game.HoldTitle();
    platform::Scene& scene = game.GetScene();
    platform::LogCapture log;
    // A separate manager over the same local client, so only its zones differ from the one the
    // game uses.
    AdManager ads(scene.GetScheduler(), platform::LocalOutsideClients::GetInstance()->Ads(), scene.Prefs(),
                  scene.GetDevice(), AdManager::Zones{"", "", "", ""});
    ads.Init();
    EXPECT_TRUE(log.Contains("no zone for the banner"));
    EXPECT_FALSE(ads.HasBanner());
    auto adCalls = [&scene] {
        return std::ranges::count_if(scene.OutsideCalls().Calls(),
                                     [](const platform::OutsideCall& call) { return call.client == "ads"; });
    };
    // Taken after Init, so the comparison covers only what the four load calls cause, including
    // anything that follows within the 5 seconds.
    const auto asked = adCalls();
    ads.LoadBannerAD();
    ads.LoadInterstitialAD();
    ads.LoadInterstitialTitleAD();
    ads.LoadRewardAD();
    game.StepSeconds(5.0);
    EXPECT_EQ(adCalls(), asked);
}

}  // namespace
