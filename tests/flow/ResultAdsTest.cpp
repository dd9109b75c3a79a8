#include <gtest/gtest.h>

#include <string>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/AdManager.h"
#include "support/HeadlessGame.h"

namespace {

using Request = DataMaster::AdRequestType;

// The results' outside calls on the whole game with the local clients: the interstitials of a
// retry and of the next stage, the continue paid with a video, and the fail's analytics.
class ResultAdsTest : public ::testing::Test {
protected:
    ResultAdsTest() {
        ads.Init();
        ads.PreLoadInterstitialAD();
        ads.PreLoadRewardAD();
    }

    int Asked(const std::string& call) {
        int count = 0;
        for (const auto& c : game.GetScene().OutsideCalls().Calls()) count += c.client == "ads" && c.call == call;
        return count;
    }
    int Logged(const std::string& event) {
        int count = 0;
        for (const auto& c : game.GetScene().OutsideCalls().Calls()) {
            count += c.client == "analytics" && c.call == "LogEvent" && c.detail.find(event) != std::string::npos;
        }
        return count;
    }

    void Start(int stage) {
        ASSERT_TRUE(game.Main().StartStage(stage));
        game.StepSeconds(4.0);
    }
    void Clear() {
        master.TestWin();
        game.StepSeconds(12.0);
        ASSERT_TRUE(ui.IsActivedClearPopup());
    }
    void Fail() {
        master.leftTurn = 1;
        master.FinishTurn();
        game.StepSeconds(2.5);
        ASSERT_TRUE(ui.IsActivedContinuePopup());
    }
    // A video button pressed, and pressed again once the video has loaded.
    void WatchVideo(Request request) {
        ads.SetAdRequestType(request);
        ads.LoadRewardAD();
        game.StepSeconds(1.5);
        ads.LoadRewardAD();
        game.StepSeconds(5.0);
    }

    testing_support::HeadlessGame game;
    AdManager& ads = *AdManager::GetInstance();
    GameMaster& master = *GameMaster::GetInstance();
    UIManager& ui = *UIManager::GetInstance();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
};

TEST_F(ResultAdsTest, ARetryShowsAnInterstitialFromStageSevenOn) {
    Start(6);
    Fail();
    master.OnClickedGiveUpButton();
    game.StepSeconds(1.0);
    master.OnClickedRetryButton();
    EXPECT_EQ(Asked("interstitial.Show"), 0) << "stage 6";

    Start(7);
    Fail();
    master.OnClickedGiveUpButton();
    game.StepSeconds(1.0);
    master.OnClickedRetryButton();
    EXPECT_EQ(Asked("interstitial.Show"), 1) << "stage 7";
}

TEST_F(ResultAdsTest, TheWayToStage25OffersTheAdRemovalInsteadOfTheInterstitialAndTheReview) {
    Start(24);
    Clear();
    master.OnClickedNextStageButton();
    game.StepSeconds(3.0);
    EXPECT_EQ(player.StageNum(), 25);
    EXPECT_FALSE(master.IsGameMode) << "no stage starts until the offer is answered";
    EXPECT_EQ(Asked("interstitial.Show"), 0);

    // Any other stage: the interstitial's turn comes every second clear, and the next stage starts.
    Start(10);
    Clear();
    master.OnClickedNextStageButton();
    game.StepSeconds(5.0);
    EXPECT_EQ(player.StageNum(), 11);
    EXPECT_TRUE(master.IsGameMode);
    Start(12);
    Clear();
    master.OnClickedNextStageButton();
    game.StepSeconds(1.0);
    EXPECT_EQ(Asked("interstitial.Show"), 1);
}

TEST_F(ResultAdsTest, AContinueVideoContinuesOnlyWhileTheOfferIsOpen) {
    Start(9);
    Fail();
    WatchVideo(Request::ContinueGame);
    EXPECT_FALSE(ui.IsActivedContinuePopup());
    EXPECT_EQ(master.retryCount, 1);
    EXPECT_EQ(master.leftTurn, 5);
    EXPECT_TRUE(master.isPlayable);

    // Given up while the video plays: it pays nothing.
    Fail();
    ads.SetAdRequestType(Request::ContinueGame);
    ads.LoadRewardAD();
    master.OnClickedGiveUpButton();
    game.StepSeconds(6.0);
    EXPECT_TRUE(ui.IsActivedGameOverPopup());
    EXPECT_EQ(master.retryCount, -1);
    EXPECT_FALSE(master.IsGameMode);
}

TEST_F(ResultAdsTest, AFailWithTheClearAllGoalOpenOffersNoContinueAndIsReportedOnce) {
    platform::LocalOutsideClients::GetInstance()->Analytics().WaitForChecks();
    Start(9);
    const int reported = Logged("stage_Gameover");
    // The colours the board must lose are still on it: a continue could not finish it.
    master.isClearAllStarGoal = false;
    master.totalFailCount = 4;
    master.leftTurn = 1;
    master.FinishTurn();
    game.StepSeconds(2.5);
    EXPECT_TRUE(ui.IsActivedGameOverPopup());
    EXPECT_FALSE(ui.IsActivedContinuePopup());
    EXPECT_EQ(master.retryCount, -1);
    EXPECT_EQ(Logged("stage_Gameover") - reported, 1);
    EXPECT_FALSE(player.IsActivedPackageRecommandPopup()) << "the package is offered only beside a continue";
}

}  // namespace
