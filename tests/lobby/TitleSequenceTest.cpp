/*
 * Steps a headless main scene from its start and checks, at exact frames, when the title fills its
 * bar, offers its button, opens the lobby after a tap and shows an interstitial. The fixture
 * builds the game from stored values before a test body runs, so the accessors read the managers
 * of that running game. Frames are counted at sixty a second, and each edge is checked on the
 * frame before it and on the frame itself. The display tests build a game for each stored ratio
 * and read the canvas and camera without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "support/HeadlessGame.h"
#include "support/StoredPreferences.h"

namespace {

using testing_support::HeadlessGame;
using testing_support::Stored;

// The main scene from its start, frame by frame.
class TitleSequenceTest : public ::testing::Test {
protected:
    // The stored values have to arrive through the constructor, because the game is built over
    // them before the test body can run. The empty default leaves the store without entries.
    explicit TitleSequenceTest(const Stored& stored = {}) : game(testing_support::Holding(stored)) {}

    MenuManager& Menu() { return *MenuManager::GetInstance(); }
    PlayerInfoManager& Player() { return *PlayerInfoManager::GetInstance(); }
    float Bar() { return Menu().imageLoadBar->fillAmount; }
    bool Shown(const platform::Node* node) { return node->ActiveSelf(); }
    // Counts over the whole run since the game was built, not since the last call. The comparison
    // gives 0 or 1, so a call of the same name made through another client adds nothing.
    int Asked(const std::string& call) {
        int count = 0;
        for (const auto& c : game.GetScene().OutsideCalls().Calls()) count += c.client == "ads" && c.call == call;
        return count;
    }

    HeadlessGame game;
};

TEST_F(TitleSequenceTest, TheTitleFinishesTheLoadingBarAndOffersItsButtonAfterOneAndAQuarterSeconds) {
    EXPECT_EQ(game.Main().CurrentView(), "title");
    EXPECT_FALSE(Shown(Menu().objMenuStageUI));
    EXPECT_FALSE(Shown(Menu().objTitleButton));
    // Each row runs when the row before it has waited: frames 1, 7, 13, 28, 34, 40 and 70.
    const std::pair<int, float> bar[] = {{1, 0.6f}, {7, 0.7f}, {13, 0.8f}, {28, 0.9f}, {34, 1.0f}};
    int frame = 0;
    for (const auto& [at, fill] : bar) {
        // Steps to the frame just before the row, then one more. For the row at 7, coming from 1,
        // that is 5 frames to reach 6 and then 1. The first row steps 0 frames, so its first check
        // reads the bar before any frame has run.
        game.StepFrames(at - 1 - frame);
        EXPECT_NE(Bar(), fill) << "frame " << at - 1;
        game.StepFrames(1);
        frame = at;
        EXPECT_FLOAT_EQ(Bar(), fill) << "frame " << at;
    }
    EXPECT_TRUE(Shown(Menu().objMenuStageUI)) << "the map is laid out under the title from the second row";
    EXPECT_EQ(Menu().GetLastStage(), 1);
    game.StepFrames(40 - frame);
    EXPECT_FALSE(Shown(Menu().objLoadBar));
    // 40 + 29 is frame 69, the last one without the button; the single step below makes it 70.
    game.StepFrames(29);
    EXPECT_FALSE(Shown(Menu().objTitleButton));
    EXPECT_FALSE(Menu().IsActiveTitleButton());
    game.StepFrames(1);
    EXPECT_TRUE(Shown(Menu().objTitleButton));
    EXPECT_TRUE(Shown(Menu().objTitleCollectButton));
    EXPECT_TRUE(Menu().IsActiveTitleButton());
    EXPECT_EQ(game.Main().CurrentView(), "title");
    EXPECT_EQ(AudioManager::GetInstance()->PlayingMusic(), "introSound");
}

TEST_F(TitleSequenceTest, TheTapOpensTheLobbyBehindTheCoverAndBlocksInputFromOneToTwoAndAHalfSeconds) {
    // 1.2 s is 72 frames, just past frame 70, where the button appears. An earlier tap would find
    // no button on offer.
    game.StepSeconds(1.2);
    const int gold = Player().Gold();
    Menu().OnClickTitleButton();
    EXPECT_FALSE(Shown(Menu().objTitleButton));
    // Frames here count from the tap, not from the start of the scene.
    struct Row {
        int frame;
        bool blocked;
        bool covered;
        const char* view;
    };
    // Rows of the tap run every half second; the cover fades in from the frame after 0.5 s and
    // out from the frame after 2.0 s.
    const Row rows[] = {{30, false, false, "title"}, {31, false, true, "title"}, {59, false, true, "title"},
                        {60, true, true, "lobby"},   {149, true, true, "lobby"}, {150, false, true, "lobby"},
                        {151, false, false, "lobby"}};
    int frame = 0;
    for (const Row& row : rows) {
        // Steps only the difference to the row before, so the rows must stay in ascending order.
        // Neighbours such as 59 and 60 or 149 and 150 pin a change to a single frame.
        game.StepFrames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(Shown(Menu().objTouchBlockInvisible), row.blocked) << "frame " << frame;
        EXPECT_EQ(Shown(Menu().objAllBlackFrame), row.covered) << "frame " << frame;
        EXPECT_EQ(game.Main().CurrentView(), row.view) << "frame " << frame;
        if (frame == 60) {
            EXPECT_TRUE(Player().IsHeartUIShown()) << "the top bar comes with the lobby";
        }
        if (frame == 149) {
            EXPECT_EQ(AudioManager::GetInstance()->PlayingMusic(), "mainMusic");
        }
    }
    EXPECT_GT(Player().Gold() + Player().Item1Count(), gold) << "the day's login reward was given";
}

// The count is in the store before the game exists, since the base class builds the game from it.
class TitleInterstitialTest : public TitleSequenceTest {
protected:
    TitleInterstitialTest() : TitleSequenceTest({{"TitleAdCount", 1}}) {}
};

TEST_F(TitleInterstitialTest, TheTitleInterstitialShowsOnceATapWhenItHasLoadedInTime) {
    using Kind = platform::LocalAdClient::Kind;
    platform::LocalAdClient::Behaviour slow;
    slow.loadSeconds = 1.5;  // ready 2.2 s in: 1.0 s after the tap at 1.2 s
    // Set before the first step, because the title asks for its ad while it is still loading:
    // ready at 2.2 s with a load of 1.5 s means a request at about 0.7 s.
    platform::LocalOutsideClients::GetInstance()->Ads().SetBehaviour(Kind::Interstitial, slow);
    game.StepSeconds(1.2);
    Menu().OnClickTitleButton();
    game.StepSeconds(3.0);
    EXPECT_EQ(Asked("interstitial.Show"), 1);
}

TEST_F(TitleInterstitialTest, ATitleInterstitialNotLoadedByTwoAndAHalfSecondsIsNotShown) {
    using Kind = platform::LocalAdClient::Kind;
    platform::LocalAdClient::Behaviour never;
    never.load = platform::LocalAdClient::Behaviour::Load::Never;
    platform::LocalOutsideClients::GetInstance()->Ads().SetBehaviour(Kind::Interstitial, never);
    game.StepSeconds(1.2);
    Menu().OnClickTitleButton();
    // Three seconds run past the limit of 2.5 s after the tap, so a count of 0 means the title
    // gave up and is not still waiting.
    game.StepSeconds(3.0);
    EXPECT_EQ(Asked("interstitial.Show"), 0);
}

// The display fit from the ratio the title stored.
TEST(DisplayFitTest, TheCanvasAndTheCameraFollowTheStoredRatio) {
    struct Case {
        float ratio;
        float referenceHeight;
        float match;
        float cameraSize;
    };
    // From 1.77 upwards the width is matched and both height and camera scale with the ratio;
    // below it the reference values stay and the height is matched. For 2.0 the height is 2.0 /
    // 1.78 * 1280, about 1438, and the camera is 6.4 * 5.6094 / 5, about 7.18. The rows 1.77 and
    // 1.7699 hold the two sides of that edge.
    const Case cases[] = {
        // The ratio stored for a screen without width, and a common phone.
        {1.78f, 1280.0f, 0.0f, 6.4f},
        {1.77f, 1.77f / 1.78f * 1280.0f, 0.0f, 6.4f * ((1.77f - 1.78f) * 2.77f + 5.0f) / 5.0f},
        {1.7699f, 1280.0f, 1.0f, 6.4f},
        {2.0f, 2.0f / 1.78f * 1280.0f, 0.0f, 6.4f * ((2.0f - 1.78f) * 2.77f + 5.0f) / 5.0f},
        {1.5f, 1280.0f, 1.0f, 6.4f},
    };
    for (const Case& c : cases) {
        // Each pass needs its own game, because the ratio has to be stored before the game starts.
        // The menu is fetched after it and must not be used beyond this pass.
        HeadlessGame game(testing_support::Holding({{"DisplayRatio", c.ratio}}));
        const MenuManager& menu = *MenuManager::GetInstance();
        EXPECT_FLOAT_EQ(menu.canvasScaler->referenceResolution.x, 720.0f) << c.ratio;
        EXPECT_FLOAT_EQ(menu.canvasScaler->referenceResolution.y, c.referenceHeight) << c.ratio;
        EXPECT_EQ(menu.canvasScaler->matchWidthOrHeight, c.match) << c.ratio;
        EXPECT_FLOAT_EQ(game.GetScene().MainCamera().orthographicSize, c.cameraSize) << c.ratio;
    }
}

TEST(DisplayFitTest, AStoredRatioThatIsNoScreenShapeFitsTheReference) {
    // A negative ratio gives the same height and camera as 1.5 does in the table above.
    HeadlessGame game(testing_support::Holding({{"DisplayRatio", -3.0f}}));
    EXPECT_FLOAT_EQ(game.GetScene().MainCamera().orthographicSize, 6.4f);
    EXPECT_FLOAT_EQ(MenuManager::GetInstance()->canvasScaler->referenceResolution.y, 1280.0f);
}

}  // namespace
