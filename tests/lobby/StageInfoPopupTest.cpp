/*
 * Checks the popup that opens before a stage: its goal row, step marks, boosters and start button,
 * and the rank mode popups beside it. Most tests write a stage record into the DBManager, open the
 * popup through the MenuManager as a tap would, and read the nodes and sprites it left. The chosen
 * boosters and the gold live in the PlayerInfoManager, so they outlast a closed popup, and the
 * gold is taken when the stage starts and not when a booster is chosen. A record has to be written
 * before the popup is opened, because opening is what lays it out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/LobbyGame.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"

namespace {

using Goal = DataMaster::GoalType;
using Limit = DataMaster::LimitType;
using testing_support::LobbyGame;

// One of the 60 stages the fixture's lobby has cleared, so the map lets it be opened.
constexpr int testStage = 40;

// Holds one lobby per test. Records, gold and choices therefore carry over between the openings
// inside a test, but not from one test to the next.
class StageInfoPopupTest : public ::testing::Test {
protected:
    DBManager& Db() { return *DBManager::GetInstance(); }
    MenuManager& Menu() { return lobby.Menu(); }
    PlayerInfoManager& Player() { return lobby.Player(); }
    const ResourceManager& R() { return *ResourceManager::GetInstance(); }

    // A one-step stage of these goals, its popup opened as the map's tap opens it.
    void Open(DBManager::StageInfo info, int stage = testStage) {
        // The record is a copy, so the caller's own goalTypes stay as they were. They are derived
        // from the goal counts here, which lets a test fill in the counts alone.
        info.goalTypes = DBManager::DeriveGoalTypes(info);
        Db().SetTestMissionInfo(stage, 0, info);
        Menu().OnClickedPopupItemButton(stage);
        ASSERT_TRUE(Menu().IsActivedInfoPopup());
    }

    // The x of each laid-out entry, and the slots' names, in layout order.
    std::vector<float> Xs() {
        std::vector<float> xs;
        for (const auto& entry : Menu().InfoGoalEntries()) xs.push_back(entry.slot->localPosition.x);
        return xs;
    }
    std::vector<std::string> Slots() {
        std::vector<std::string> names;
        for (const auto& entry : Menu().InfoGoalEntries()) names.push_back(entry.slot->Name());
        return names;
    }
    // Adds the difference, which is negative when gold has to go: from 250 to 0 it adds -250.
    void SetGold(int gold) { Player().AddGold(gold - Player().Gold()); }
    // True when the booster's picture is one of the "on" sprites, whichever booster that sprite
    // belongs to.
    bool IsOnPicture(int index) {
        const std::string& sprite = Menu().imageReadyItems[static_cast<std::size_t>(index)]->sprite;
        for (const std::string& on : R().readyItemsBuyOn.Entries()) {
            if (sprite == on) return true;
        }
        return false;
    }

    LobbyGame lobby{60};
};

// Entries stand 150 apart around the middle: three at -150, 0 and 150, two at -75 and 75, one at
// 0. Six are too many for the row and all stay at 0.
TEST_F(StageInfoPopupTest, TheGoalEntriesSpreadOnTheRowByTheirNumber) {
    struct Case {
        const char* name;
        DBManager::StageInfo info;
        std::vector<std::string> slots;
        std::vector<float> xs;
    };
    DBManager::StageInfo threeStars;
    // A count of 0 is no goal, so colours 1 and 3 get no entry and the row holds Ball0, Ball2 and
    // Ball4.
    threeStars.starGoals = {10, 0, 5, 0, 7};
    threeStars.scoreGoal = 5000;
    threeStars.comboGoal = 12;
    DBManager::StageInfo twoKinds;
    twoKinds.rockGoal = 8;
    twoKinds.jellyGoal = 20;
    DBManager::StageInfo six;
    six.starGoals = {1, 2, 3, 4, 5};
    six.rockGoal = 3;
    DBManager::StageInfo one;
    one.jellyGoal = 4;
    const Case cases[] = {
        {"three colours: the score and the combo goals are no entries", threeStars, {"Ball0", "Ball2", "Ball4"}, {-150.0f, 0.0f, 150.0f}},
        {"two kinds", twoKinds, {"Slot", "Slot"}, {-75.0f, 75.0f}},
        {"one entry stands in the middle", one, {"Slot"}, {0.0f}},
        {"six entries all stand in the middle", six, {"Ball0", "Ball1", "Ball2", "Ball3", "Ball4", "Slot"}, std::vector<float>(6, 0.0f)},
    };
    // The popup is opened again without being closed, so each layout must also clear away the
    // entries of the case before it.
    for (const Case& c : cases) {
        Open(c.info);
        EXPECT_EQ(Slots(), c.slots) << c.name;
        EXPECT_EQ(Xs(), c.xs) << c.name;
    }
    // The last case left six entries showing, so the three-star stage is opened again before its
    // texts are read.
    Open(threeStars);
    EXPECT_TRUE(Menu().objInfoGoalScore->ActiveSelf());
    EXPECT_EQ(Menu().textGoalScoreCount->text, "5000");
    EXPECT_TRUE(Menu().objInfoGoalCombo->ActiveSelf());
    EXPECT_EQ(Menu().textGoalStarsCount[2]->text, "5");
    EXPECT_FALSE(Menu().transSlotGoalStars[1]->ActiveSelf());
}

TEST_F(StageInfoPopupTest, EveryColourToClearShowsTheAllColoursSlotAlone) {
    DBManager::StageInfo info;
    // Five single colour goals would give five entries. All of them together are shown by the last
    // slot instead.
    info.clearStarGoals = {1, 1, 1, 1, 1};
    Open(info);
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Menu().transSlotGoalStars[static_cast<std::size_t>(c)]->ActiveSelf()) << c;
    EXPECT_TRUE(Menu().transSlotGoalStars.back()->ActiveSelf());
    EXPECT_EQ(Slots(), std::vector<std::string>{"BallAll"});
}

// The first digit goes in image 2 and the next ones in images 1 and 0: 45 puts 4 in image 2 and 5
// in image 1. A number above three digits is drawn as 999.
TEST_F(StageInfoPopupTest, TheComboGoalIsDrawnInDigitsFromTheLastImage) {
    struct Case {
        int combo;
        std::vector<bool> shown;  // images 0, 1, 2
        std::vector<int> digits;  // of the shown images, from image 2 down
    };
    const Case cases[] = {{7, {false, false, true}, {7}}, {45, {false, true, true}, {4, 5}}, {1234, {true, true, true}, {9, 9, 9}}};
    for (const Case& c : cases) {
        DBManager::StageInfo info;
        info.comboGoal = c.combo;
        Open(info);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Menu().imageGoalComboCountTexts[i]->GetNode().ActiveSelf(), c.shown[i]) << c.combo << " image " << i;
        // Digit d is looked for in image 2 - d; hidden images are left out, as their sprites do
        // not matter.
        for (std::size_t d = 0; d < c.digits.size(); ++d) {
            EXPECT_EQ(Menu().imageGoalComboCountTexts[2 - d]->sprite, R().comboCountSprites[c.digits[d]]) << c.combo << " digit " << d;
        }
    }
}

TEST_F(StageInfoPopupTest, TheFrameMarksATimeStepOrSeveralSteps) {
    DBManager::StageInfo turn;
    turn.jellyGoal = 4;
    Open(turn);
    EXPECT_FALSE(Menu().imageReadyMissionFrame->GetNode().ActiveSelf()) << "one turn step: no frame";
    EXPECT_TRUE(Menu().objMissionInfoStepLock[0]->ActiveSelf());
    EXPECT_FALSE(Menu().objMissionInfoStepButtons[1]->ActiveSelf());

    DBManager::StageInfo time = turn;
    time.limitType = Limit::Time;
    Open(time);
    EXPECT_TRUE(Menu().imageReadyMissionFrame->GetNode().ActiveSelf());
    EXPECT_EQ(Menu().imageReadyMissionFrame->sprite, R().readyMissionTimeSprite);

    // Open derived the goals on its own copy, so they are still missing here, and these two steps
    // are written straight to the DBManager.
    turn.goalTypes = DBManager::DeriveGoalTypes(turn);
    Db().SetTestMissionInfo(testStage, 1, turn);
    Db().SetTestMissionInfo(testStage, 2, turn);
    // Open rewrites step 0 alone, so steps 1 and 2 stay and the stage now has three. Its first
    // step has a time limit, which shows that the several-steps frame wins over the time frame.
    Open(time);
    EXPECT_EQ(Menu().imageReadyMissionFrame->sprite, R().readyMissionMultiSprite) << "three steps, whatever the limit";
    EXPECT_TRUE(Menu().objMissionInfoStepButtons[2]->ActiveSelf());
    EXPECT_FALSE(Menu().objMissionInfoStepLock[1]->ActiveSelf());
    EXPECT_TRUE(Menu().objMissionInfoCountImage[2]->ActiveSelf());
    // Steps count from 0, so this chooses the second one, and the mark has to leave the first.
    Menu().OnClickedMissionInfoStepButton(1);
    EXPECT_TRUE(Menu().objMissionInfoStepMark[1]->ActiveSelf());
    EXPECT_FALSE(Menu().objMissionInfoStepMark[0]->ActiveSelf());
}

// The first two boosters cost 200 each and the third 300. A press is weighed against the sum of
// those already on plus the new one, while the gold itself stays untouched.
TEST_F(StageInfoPopupTest, BoostersAreSwitchedOnOnlyAgainstTheGoldOfAllThoseOn) {
    DBManager::StageInfo info;
    info.jellyGoal = 4;
    Open(info);
    SetGold(250);
    Menu().OnClickedBuyReadyItemButton(2);
    EXPECT_FALSE(Player().IsReadyItems()[2]) << "300 is more than 250";
    EXPECT_TRUE(Player().IsActivedChargePopup());
    Player().HideChargePopup();
    Menu().OnClickedBuyReadyItemButton(0);
    EXPECT_TRUE(Player().IsReadyItems()[0]);
    EXPECT_TRUE(IsOnPicture(0));
    // 250 would pay for this booster alone, so the refusal can come only from adding the one
    // already on.
    Menu().OnClickedBuyReadyItemButton(1);
    EXPECT_FALSE(Player().IsReadyItems()[1]) << "200 and 200 are more than 250";
    EXPECT_FALSE(IsOnPicture(1));
    Player().HideChargePopup();
    // Switching off must not ask for gold, so it is tried with none.
    SetGold(0);
    Menu().OnClickedBuyReadyItemButton(0);
    EXPECT_FALSE(Player().IsReadyItems()[0]) << "off, whatever the gold";
    EXPECT_FALSE(IsOnPicture(0));
    EXPECT_EQ(Player().Gold(), 0) << "choosing takes nothing";
}

TEST_F(StageInfoPopupTest, OnStageFiveEveryBoosterIsFree) {
    // Opened directly and not through Open, which would put a test record in place of the stage's
    // own.
    Menu().OnClickedPopupItemButton(5);
    SetGold(0);
    for (int i = 0; i < 3; ++i) Menu().OnClickedBuyReadyItemButton(i);
    EXPECT_EQ(Player().IsReadyItems(), (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(Player().IsActivedChargePopup());
}

TEST_F(StageInfoPopupTest, ABoosterChosenBeforeShowsAsOnWhenThePopupOpensAgain) {
    DBManager::StageInfo info;
    info.jellyGoal = 4;
    Open(info);
    SetGold(500);
    Menu().OnClickedBuyReadyItemButton(1);
    // Closing the popup must keep the choice, which belongs to the player and not to the popup.
    Menu().OnClickClosePopupButton();
    Open(info);
    EXPECT_TRUE(Player().IsReadyItems()[1]);
    EXPECT_TRUE(IsOnPicture(1));
    EXPECT_FALSE(IsOnPicture(0));
}

TEST_F(StageInfoPopupTest, AStartTheGoldNoLongerCoversIsRefusedAndTakesNothing) {
    DBManager::StageInfo info;
    info.jellyGoal = 4;
    // This test goes on to play the stage, so its record needs more than a goal.
    info.ballCount = 30;
    Open(info);
    SetGold(300);
    Menu().OnClickedBuyReadyItemButton(2);
    ASSERT_TRUE(Player().IsReadyItems()[2]);
    // Gold spent elsewhere before the start.
    Player().UseGold(100);
    // Three hundred gold was enough at the choice but 200 is left, so the start has to weigh the
    // price again.
    Player().OnClickedStageStartButton();
    lobby.game.StepSeconds(1.0);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "lobby");
    EXPECT_TRUE(Player().IsActivedChargePopup());
    EXPECT_EQ(Player().Gold(), 200);
    EXPECT_TRUE(Player().IsReadyItems()[2]) << "still chosen, for when the gold is there";

    Player().HideChargePopup();
    // Exactly the price is enough: 300 covers the 300 and leaves 0.
    SetGold(300);
    Player().OnClickedStageStartButton();
    lobby.game.StepSeconds(1.0);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "game");
    // The view changes within the first second; the gold and the choice are read after the stage
    // has had time to begin.
    lobby.game.StepSeconds(3.0);
    EXPECT_EQ(Player().Gold(), 0) << "paid as the stage starts with it";
    EXPECT_FALSE(Player().IsReadyItems()[2]);
}

TEST_F(StageInfoPopupTest, ARankStageOpensNoStagePopup) {
    // 9901 is the stage number of the first rank mode, so the popup button finds a rank stage
    // armed.
    Player().InitStageInfo(9901);
    Menu().OnClickedPopupInfoButton();
    EXPECT_FALSE(Menu().IsActivedInfoPopup());
}

TEST_F(StageInfoPopupTest, TheRankPopupsArmTheModesStageAndNoteTheFirstOpening) {
    platform::Preferences& prefs = lobby.game.GetScene().Prefs();
    // The note must be missing at first, or the 1 read below would prove nothing.
    ASSERT_EQ(prefs.GetInt("RankModeFirstNoti", 0), 0);
    Menu().OnClickedRankGameSelectButton();
    EXPECT_TRUE(Menu().IsActivedRankSelectPopup());
    EXPECT_EQ(prefs.GetInt("RankModeFirstNoti", 0), 1);
    for (const std::size_t mode : {0u, 4u}) EXPECT_FALSE(Menu().imageRankSelectMarks[mode]->GetNode().ActiveSelf()) << "no record, no grade";

    // An ordinary stage is armed first, so a refused mode can be seen to leave the number alone.
    // -1 and 5 lie just outside the modes 0 to 4.
    Player().InitStageInfo(12);
    for (const int bad : {-1, 5}) {
        Menu().OnClickedInfoRankButton(bad);
        EXPECT_FALSE(Menu().IsActivedInfoRankPopup()) << bad;
        EXPECT_EQ(Player().StageNum(), 12) << bad;
    }
    Player().SetRankScore(DataMaster::RankGameType::TurnLink, 30);
    Menu().OnClickedInfoRankButton(1);
    EXPECT_TRUE(Menu().IsActivedInfoRankPopup());
    // Mode 1 arms 9901 + 1.
    EXPECT_EQ(Player().StageNum(), 9902);
    EXPECT_EQ(Menu().textRankModeScore->text, "30");
    EXPECT_EQ(Menu().imageRankModeReadyMark->sprite, R().rankModeMarkBigSprites[2]);
}

}  // namespace
