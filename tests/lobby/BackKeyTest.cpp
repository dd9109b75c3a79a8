/*
 * Drives a whole headless game with presses of the back key and checks which popups are left and
 * whether the game has been asked to quit. A test opens popups through the player, menu or ad
 * objects, then alternates Press, which lets the key act in one frame, with Rest, which waits
 * until the key may act again. Shown gathers the open popups from two separate lists, so one
 * comparison covers both. Singletons such as UIManager and GameMaster are fetched inside the tests
 * because they belong to the running game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "lobby/LobbyGame.h"
#include "lobby/SlotStage.h"
#include "scene/PopupList.h"
#include "services/AdManager.h"

namespace {

using testing_support::HeadlessGame;
using testing_support::LobbyGame;

// The names from UIManager come first and those from PopupList after them, so the order tells
// which list a popup is in and not which one lies on top. UIManager may have no instance, and its
// part is then left empty.
std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    if (const UIManager* ui = UIManager::GetInstance()) shown = ui->ShownPopups();
    for (const std::string& name : PopupList::GetInstance()->Shown()) shown.push_back(name);
    return shown;
}

// A press of the back key, and the frames until the key may act again.
void Press(HeadlessGame& game) {
    // The key is reported before the frame because the frame is what reacts to it. Exactly one
    // frame runs, so a check right after Press sees the effect of that single press.
    game.GetScene().GetInput().ReportBackKey();
    game.StepFrames(1);
}
// Half a second is the key's own rest time. Without this wait between two presses, the second
// would be ignored.
void Rest(HeadlessGame& game) { game.StepSeconds(0.5); }

class BackKeyTest : public ::testing::Test {
protected:
    MenuManager& Menu() { return lobby.Menu(); }
    PlayerInfoManager& Player() { return lobby.Player(); }
    HeadlessGame& Game() { return lobby.game; }

    LobbyGame lobby;
};

TEST_F(BackKeyTest, EachPressClosesTheTopmostPopupOfTheLobbyThenAsksToLeave) {
    Player().ShowOptionPopup();
    Player().ShowOptionLangPopup();
    Player().objStarRewardPopup->SetActive(true);
    Player().ShowChargePopup();
    // The popups were opened as options, language, starBox, store, yet they read back grouped by
    // list. Neither this order nor the order of opening is the order in which the key closes them.
    ASSERT_EQ(Shown(), (std::vector<std::string>{"starBox", "store", "options", "language"}));

    // One entry for each of six presses: store, language, starBox and options close in turn, the
    // fifth press finds nothing open and raises the exit question, and the sixth takes that
    // question away again.
    const std::vector<std::vector<std::string>> after = {
        {"starBox", "options", "language"}, {"starBox", "options"}, {"options"}, {}, {"exit"}, {}};
    for (const auto& expected : after) {
        Press(Game());
        EXPECT_EQ(Shown(), expected);
        Rest(Game());
    }
    // Dismissing the exit question with the key counts as a no. The quit request comes only from
    // the question's own button, which the lines below click.
    EXPECT_FALSE(Game().GetScene().GetDevice().IsQuitRequested());
    Press(Game());
    ASSERT_EQ(Shown(), (std::vector<std::string>{"exit"}));
    Menu().OnClickedExitGameButton();
    EXPECT_TRUE(Game().GetScene().GetDevice().IsQuitRequested());
}

TEST_F(BackKeyTest, TheKeyRestsHalfASecondOfRealTimeAndRepeatsWhileHeld) {
    Player().ShowOptionPopup();
    Player().ShowOptionLangPopup();
    Player().ShowChargePopup();
    platform::Scene& scene = Game().GetScene();
    scene.GetInput().ReportBackKey();
    // A frame of zero ticks still handles input but lets no time pass, so the rest that begins
    // here cannot run out by itself. The first press has closed the store.
    scene.AdvanceFrame(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"options", "language"}));
    // However many frames pass, the key rests until half a second of real time has.
    for (int frame = 0; frame < 120; ++frame) {
        scene.GetInput().ReportBackKey();
        scene.AdvanceFrame(0);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"options", "language"}));
    // The half second passes in one frame with no new press, and the key is reported only
    // afterwards, when the rest is over.
    scene.AdvanceFrame(platform::SecondsToTicks(0.5));
    scene.GetInput().ReportBackKey();
    scene.AdvanceFrame(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"options"}));

    // Held down, it acts again every half second.
    Rest(Game());
    // Holding is reported once and stays on until it is switched off, unlike ReportBackKey, which
    // the loop above has to repeat for each frame.
    scene.GetInput().ReportBackKeyHeld(true);
    Game().StepFrames(1);
    EXPECT_TRUE(Shown().empty());
    // The two steps stand on either side of the half second: 0.45 seconds after the first action
    // nothing has happened yet, and at 0.55 the held key has acted again and opened the exit
    // question.
    Game().StepSeconds(0.45);
    EXPECT_TRUE(Shown().empty());
    Game().StepSeconds(0.1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"exit"}));
    scene.GetInput().ReportBackKeyHeld(false);
    Game().StepSeconds(1.0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"exit"}));
}

// On a phone a full-screen video takes the back key itself; the game hears it once the video is gone.
TEST_F(BackKeyTest, AKeyPressedDuringAVideoIsTheVideosNotTheGames) {
    AdManager& ads = *AdManager::GetInstance();
    ads.SetAdRequestType(DataMaster::AdRequestType::HeartCharge);
    ads.LoadRewardAD();
    Game().StepSeconds(1.5);
    // The ad is requested a second time after 1.5 seconds, and half a second later the video must
    // cover the screen. The assertion guards the test, since a press without a video would simply
    // open the exit question.
    ads.LoadRewardAD();
    Game().StepSeconds(0.5);
    ASSERT_TRUE(ads.IsShowingFullScreenAD());
    Press(Game());
    Rest(Game());
    EXPECT_EQ(Shown(), std::vector<std::string>{});

    Game().StepSeconds(3.0);
    ASSERT_FALSE(ads.IsShowingFullScreenAD());
    // The popup for the gold reward is put away first, so that the next press meets an empty lobby
    // and raises the exit question instead of closing the reward.
    Player().HideGoldRewardPopup();
    Press(Game());
    EXPECT_EQ(Shown(), std::vector<std::string>{"exit"});
}

TEST_F(BackKeyTest, AStarBoxStillOpeningKeepsTheKeyWaitingInTheLobby) {
    Player().objStarRewardPopup->SetActive(true);
    // An inactive close button is what marks the box as still opening. In the lobby the press then
    // neither closes the box nor raises the exit question, and the same press works once the
    // button is active.
    Player().objStarRewardCloseButton->SetActive(false);
    Press(Game());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"starBox"}));
    Rest(Game());
    Player().objStarRewardCloseButton->SetActive(true);
    Press(Game());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BackKeyTest, TheKeyRestsFromTheStartClickUntilTheBoardStarts) {
    Menu().slotStage[0]->OnClickedOpenPopupInfoButton();
    Player().OnClickedStageStartButton();
    // No frame runs between the start click and this press, so it falls into the switch from lobby
    // to board. Four seconds after the click the board is running, and the key opens the pause
    // instead.
    Press(Game());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"stageInfo"})) << "no exit question over the switch, and the popup stays till the cover";
    Game().StepSeconds(0.5);
    ASSERT_TRUE(Player().IsGaming());
    Game().StepSeconds(3.5);
    Press(Game());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"pause"}));
}

// Stage 3, past the tutorials of stages 1 and 2, whose frames would stand among the popups.
class BackKeyInStageTest : public ::testing::Test {
protected:
    // Slots count from 0, so slot 2 holds stage 3.
    static constexpr std::size_t plainStageSlot = 2;
    MenuManager& Menu() { return lobby.Menu(); }
    PlayerInfoManager& Player() { return lobby.Player(); }
    HeadlessGame& Game() { return lobby.game; }
    // The map's tap opens the stage's popup; its start button starts the stage.
    void OpenPlainStage() {
        Menu().slotStage[plainStageSlot]->OnClickedOpenPopupInfoButton();
        Player().OnClickedStageStartButton();
    }

    // Two stages are already cleared, which makes stage 3 the next one to play.
    LobbyGame lobby{2};
};

TEST_F(BackKeyInStageTest, TipsOverThePauseCloseFirstAndThenPlayResumes) {
    OpenPlainStage();
    Game().StepSeconds(4.0);
    GameMaster& master = *GameMaster::GetInstance();
    // Play must be running before the press, otherwise the isPlayable check after it would prove
    // nothing about the pause.
    ASSERT_TRUE(master.isPlayable);
    Press(Game());
    ASSERT_FALSE(master.isPlayable);
    Rest(Game());
    // The tips open on top of the pause, so two presses are needed: the first leaves the pause
    // standing, and only the second makes the board playable again.
    Player().ShowTipPopup();
    Press(Game());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"pause"}));
    Rest(Game());
    Press(Game());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(master.isPlayable);
}

// The counterpart of the lobby's star box test: the close button is just as inactive, but over a
// board the key closes the box at once.
TEST_F(BackKeyInStageTest, OverABoardTheStarBoxClosesEvenWhileItIsStillOpening) {
    OpenPlainStage();
    Game().StepSeconds(4.0);
    Player().objStarRewardPopup->SetActive(true);
    Player().objStarRewardCloseButton->SetActive(false);
    Press(Game());
    EXPECT_TRUE(Shown().empty());
}

// Uses HeadlessGame directly and stays on the title. A press after one second comes too early, and
// half a second later the title button is active and the same key raises the exit question.
TEST(BackKeyTitleTest, OnTheTitleTheKeyWaitsForThePromptThenAsksToLeaveWithTheTopBar) {
    HeadlessGame game;
    game.StepSeconds(1.0);
    Press(game);
    EXPECT_TRUE(Shown().empty()) << "while the title still loads the key does nothing";
    EXPECT_FALSE(PlayerInfoManager::GetInstance()->IsHeartUIShown());
    game.StepSeconds(0.5);
    ASSERT_TRUE(MenuManager::GetInstance()->IsActiveTitleButton());
    Press(game);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"exit"}));
    EXPECT_TRUE(PlayerInfoManager::GetInstance()->IsHeartUIShown());
    Rest(game);
    Press(game);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(PlayerInfoManager::GetInstance()->IsHeartUIShown()) << "the top bar goes with the question";
    // Taking the question away must leave the player on the title and not carry them into the
    // lobby.
    EXPECT_EQ(game.Main().CurrentView(), "title");
}

}  // namespace
