/*
 * Checks the lobby's stage map: which stage is next, what each button shows, how pages follow the
 * scroll position, and which goal icon a stage takes. The map tests build a LobbyGame with a
 * number of cleared stages, move its scroll view or click its buttons, and look up the button that
 * shows a given stage. One row of buttons is filled again for each page, so a button stands for a
 * different stage after a scroll and has to be looked up anew. The icon tests need no lobby and
 * ask SlotStage directly about records they write themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/DBManager.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/LobbyGame.h"
#include "lobby/SlotStage.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace {

using Goal = DataMaster::GoalType;
using testing_support::LobbyGame;

// The map of a lobby whose stages 1 to `cleared` are cleared.
class StageMapTest : public ::testing::Test {
protected:
    // Looked up at every call, because the tests build their lobbies themselves, some of them
    // several in turn.
    static MenuManager& Menu() { return *MenuManager::GetInstance(); }
    static const ResourceManager& R() { return *ResourceManager::GetInstance(); }
    // The button showing a stage on the page now, or null.
    static const SlotStage* Slot(int stage) {
        // Hidden buttons are passed over, since they may still hold a stage number that the page
        // does not show.
        for (const SlotStage* slot : Menu().slotStage) {
            if (slot->GetNode().ActiveSelf() && slot->StageNum() == stage) return slot;
        }
        return nullptr;
    }
};

TEST_F(StageMapTest, TheNextStageIsTheFirstWithoutStarsUpToTheLastPlayableOne) {
    struct Case {
        testing_support::Stored stored;
        int cleared;
        int next;
    };
    testing_support::Stored onlyLast{{"Stage_2000_Star", 1}};
    // The next stage stops at 1200 however many are cleared. The last case has stars on stage 2000
    // alone and still gives 1200, although stage 1 has none.
    const Case cases[] = {{{}, 0, 1}, {{}, 7, 8}, {{}, 1199, 1200}, {{}, 1200, 1200}, {onlyLast, 0, 1200}};
    for (const Case& c : cases) {
        // Built inside the loop, so each case starts from its own stored values.
        LobbyGame lobby(c.cleared, c.stored);
        EXPECT_EQ(Menu().GetLastStage(), c.next) << c.cleared << " cleared";
        const SlotStage* next = Slot(c.next);
        ASSERT_NE(next, nullptr) << "the map shows the next stage";
        EXPECT_TRUE(next->IsUnlock());
        EXPECT_TRUE(Menu().currentStepEffect->ActiveSelf());
        // The marker is a child of the button's picture, so its parent tells which stage it stands
        // on.
        EXPECT_EQ(Menu().currentStepEffect->Parent(), &next->imageBackground->GetNode()) << "the marker sits on it";
    }
}

TEST_F(StageMapTest, AFreshMapStandsAtItsTopWithOnlyTheFirstStageOpen) {
    LobbyGame lobby;
    EXPECT_EQ(Menu().scrollRect->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(Menu().scrollIndex, 0);
    // The next stage is open but has no stars, so it shows the plain open picture and not a
    // character.
    EXPECT_EQ(Slot(1)->imageBackground->sprite, R().stageUnlockSprites[1]);
    for (int stage = 2; stage <= 20; ++stage) {
        EXPECT_FALSE(Slot(stage)->IsUnlock()) << stage;
        EXPECT_EQ(Slot(stage)->textStageLevel->text, std::to_string(stage));
    }
    EXPECT_EQ(Slot(17)->imageBackground->sprite, R().stageLockHardSprite) << "a hard stage not yet cleared";

    // A tap on a locked stage does nothing; on the next one it goes to the board.
    Slot(2)->GetNode().GetComponent<platform::Button>()->Click();
    lobby.game.StepSeconds(1.0);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "lobby");
    Slot(1)->GetNode().GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(Menu().IsActivedInfoPopup()) << "the stage's popup comes first";
    lobby.Player().OnClickedStageStartButton();
    lobby.game.StepSeconds(1.0);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "game");
    EXPECT_EQ(lobby.Player().StageNum(), 1);
}

TEST_F(StageMapTest, ClearedStagesShowTheirCharactersAndHardStagesTheirOwnPictures) {
    // With 17 cleared, stage 17 is hard and cleared, 13 and 16 are ordinary and cleared, and 18 is
    // next. The character is picked by the stage number modulo 5: 16 gives 1 and 13 gives 3.
    LobbyGame lobby(17);
    EXPECT_EQ(Slot(17)->imageBackground->sprite, R().stageUnLockCharSprite) << "a cleared hard stage";
    EXPECT_EQ(Slot(16)->imageBackground->sprite, R().stageUnlockCharSprites[16 % 5]);
    EXPECT_EQ(Slot(13)->imageBackground->sprite, R().stageUnlockCharSprites[13 % 5]);
    EXPECT_TRUE(Slot(13)->IsUnlock()) << "a cleared stage can be played again";
    EXPECT_EQ(Slot(18)->imageBackground->sprite, R().stageUnlockSprites[1]);

    // Stage 30 has to be the next one to show the open hard picture, so 29 are cleared.
    LobbyGame hard(29);
    EXPECT_EQ(Slot(30)->imageBackground->sprite, R().stageUnLockHardSprite) << "the next stage, hard";
}

// The row is (stage - 1) / 4 in whole numbers and each row moves the map down 0.002: stage 13 is
// in row 3, giving 1 - 0.006 = 0.994. The first three rows stay at the top, 1, and the last three,
// from stage 1989, at the bottom, 0.
TEST_F(StageMapTest, TheMapPositionOfAStageCountsFourStagesARow) {
    EXPECT_EQ(MenuManager::ScrollPositionOfStage(1), 1.0f);
    EXPECT_EQ(MenuManager::ScrollPositionOfStage(12), 1.0f);
    EXPECT_FLOAT_EQ(MenuManager::ScrollPositionOfStage(13), 0.994f);
    EXPECT_FLOAT_EQ(MenuManager::ScrollPositionOfStage(400), 1.0f - 0.002f * 99);
    EXPECT_FLOAT_EQ(MenuManager::ScrollPositionOfStage(1988), 1.0f - 0.002f * 496);
    EXPECT_EQ(MenuManager::ScrollPositionOfStage(1989), 0.0f);
    EXPECT_EQ(MenuManager::ScrollPositionOfStage(2000), 0.0f);
}

TEST_F(StageMapTest, PagesOfEightyStagesAreBuiltAsTheMapScrollsAndStopAtStage2000) {
    LobbyGame lobby;
    platform::ScrollView& scroll = *Menu().scrollRect;
    // Every stage the view shows is on the page, wherever the map stands.
    for (int stage = 1; stage <= 2000; stage += 37) {
        scroll.SetVerticalNormalizedPosition(MenuManager::ScrollPositionOfStage(stage));
        EXPECT_EQ(Menu().scrollIndex, Menu().PageAt(scroll.VerticalNormalizedPosition()));
        EXPECT_NE(Slot(stage), nullptr) << "stage " << stage << " on page " << Menu().scrollIndex;
        // Page 0 begins at stage 1 and page 24 at 80 * 24 + 1 = 1921.
        const int first = MenuManager::stagesPerPage * Menu().scrollIndex + 1;
        EXPECT_EQ(Menu().slotStage.front()->StageNum(), first);
    }

    // Wherever the map stands, the buttons in view show one run of stages without a gap.
    for (float position = 0.0f; position <= 1.0f; position += 0.0005f) {
        scroll.SetVerticalNormalizedPosition(position);
        int first = 0;
        int last = 0;
        int inView = 0;
        for (const SlotStage* slot : Menu().slotStage) {
            // Counts just the buttons a player would see, as those out of view may show anything.
            if (!slot->GetNode().ActiveSelf() || !platform::IsInView(slot->GetNode())) continue;
            if (inView == 0) first = slot->StageNum();
            last = slot->StageNum();
            ++inView;
        }
        ASSERT_GE(inView, 4) << "at " << position;
        // A gap makes the span larger than the count: stages 5 to 12 without 9 span 8 but show 7
        // buttons.
        ASSERT_EQ(last - first + 1, inView) << "at " << position;
    }

    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(Menu().scrollIndex, 24);
    // The page starts at 1921, so its button 79 holds stage 2000, and the buttons after it have no
    // stage left to show.
    EXPECT_EQ(Menu().slotStage[79]->StageNum(), 2000);
    for (std::size_t i = 80; i < Menu().slotStage.size(); ++i) {
        EXPECT_FALSE(Menu().slotStage[i]->GetNode().ActiveSelf()) << "no button past stage 2000";
    }
    ASSERT_NE(Slot(1950), nullptr);
    // Stage 1950 lies past 1200, the last playable one, so its button has a lock but neither
    // number nor icon.
    const SlotStage& beyond = *Slot(1950);
    EXPECT_EQ(beyond.imageBackground->sprite, R().stageLockSprite);
    EXPECT_TRUE(beyond.textStageLevel->text.empty());
    EXPECT_FALSE(beyond.imageGoalIcon->GetNode().ActiveSelf());
    EXPECT_FALSE(Menu().currentStepEffect->ActiveSelf()) << "stage 1 is not on the last page";

    // A page past either end changes nothing but the page last seen.
    Menu().SetScrollSlotPos(3.0f);
    EXPECT_LT(Menu().scrollIndex, 0);
    EXPECT_EQ(Menu().scrollIndexTemp, Menu().scrollIndex);
    EXPECT_EQ(Menu().slotStage.front()->StageNum(), 1921);
}

TEST_F(StageMapTest, AStageClearedAppearsOnTheMapWhenTheLobbyComesBack) {
    LobbyGame lobby;
    Slot(1)->GetNode().GetComponent<platform::Button>()->Click();
    lobby.Player().OnClickedStageStartButton();
    lobby.game.StepSeconds(4.0);
    // The clear's bookkeeping records the stage.
    lobby.game.GetScene().Prefs().SetInt("Stage_1_Star", 1);
    GameProgress::GetInstance()->InputData(1, 1);
    Menu().OnClickStageEndButton();
    lobby.game.StepSeconds(1.5);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "lobby");
    EXPECT_EQ(Menu().GetLastStage(), 2);
    EXPECT_EQ(Slot(1)->imageBackground->sprite, R().stageUnlockCharSprites[1]);
    EXPECT_EQ(Menu().currentStepEffect->Parent(), &Slot(2)->imageBackground->GetNode());
}

// The goal icons from stage records written for the test.
class GoalIconTest : public ::testing::Test {
protected:
    // Returns the icon of a stage with this first step and so many more star steps. Each call
    // takes the next stage number, so steps written by one call cannot turn up in another.
    std::optional<int> Icon(DBManager::StageInfo first, int moreSteps = 0) {
        db.SetTestMissionInfo(stage, 0, first);
        for (int step = 1; step <= moreSteps; ++step) db.SetTestMissionInfo(stage, step, {.goalTypes = {Goal::Star}});
        return SlotStage::GoalIconIndex(db, stage++);
    }

    // Declared before the DBManager, so it is built first and destroyed last.
    platform::Scene scene;
    DBManager db;
    int stage = 1;
};

// Among several goals the lowest kind decides: Cloud alone gives 20, but with Star beside it the
// icon is 0. ColorBox yields to any other kind, as with Ice, and alone borrows the rock's 4.
TEST_F(GoalIconTest, TheLowestGoalKindWinsAndColourBoxesAloneShowTheRock) {
    const std::pair<GoalTypeSet, int> cases[] = {
        {{Goal::Cloud, Goal::Star}, 0},     {{Goal::Jelly, Goal::Rock}, 4},   {{Goal::Score}, 2},
        {{Goal::ColorBox}, 4},             {{Goal::ColorBox, Goal::Ice}, 12}, {{Goal::Cloud}, 20},
        {{Goal::Combo, Goal::GoldKey}, 10}, {{Goal::Ghost}, 18},
    };
    for (const auto& [goals, icon] : cases) EXPECT_EQ(Icon({.goalTypes = goals}), icon) << "stage " << stage;
}

TEST_F(GoalIconTest, BossesByKindExtraStepsAndCoveredDanglesTakeTheirOwnIcons) {
    EXPECT_EQ(Icon({.goalTypes = {Goal::Boss}, .bossType = u'B'}), 22);
    EXPECT_EQ(Icon({.goalTypes = {Goal::Boss}, .bossType = u'C'}), 23);
    EXPECT_EQ(Icon({.goalTypes = {Goal::Boss}, .bossType = u'A'}), 3);
    EXPECT_EQ(Icon({.goalTypes = {Goal::Boss}, .bossType = u'B'}, 1), 24) << "a second step wins over the boss";
    EXPECT_EQ(Icon({.goalTypes = {Goal::Star}}, 2), 24);
    // The cover has one digit per dangle from the left, 1 for covered: in 21222 the second digit
    // is 1 and the second dangle has 2 hits, so it counts. A cover with no hits behind it does
    // not.
    EXPECT_EQ(Icon({.goalTypes = {Goal::Star}, .dangleHps = {0, 2, 0, 0, 0}, .dangleCover = 21222}), 25);
    EXPECT_EQ(Icon({.goalTypes = {Goal::Star}, .dangleHps = {0, 2, 0, 0, 0}, .dangleCover = 22222}), 0) << "uncovered";
    EXPECT_EQ(Icon({.goalTypes = {Goal::Star}, .dangleCover = 11111}), 0) << "covers without a dangle";
    EXPECT_EQ(Icon({.goalTypes = {}}), std::nullopt) << "no goals leave the icon as it was";
}

TEST_F(GoalIconTest, ACoveredDangleInALaterStepCountsToo) {
    db.SetTestMissionInfo(stage, 0, {.goalTypes = {Goal::Star}});
    // Two steps would give icon 24, so 25 shows that a covered dangle wins over the number of
    // steps.
    db.SetTestMissionInfo(stage, 1, {.goalTypes = {Goal::Star}, .dangleHps = {1, 0, 0, 0, 0}, .dangleCover = 12222});
    EXPECT_EQ(SlotStage::GoalIconIndex(db, stage), 25);
}

}  // namespace
