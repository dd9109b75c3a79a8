/*
 * Lowers goal counters, runs the completion checks and compares the master's counts and flags with
 * what the goal panel shows. Start stores a record for stage 7, sets the goal flags and resets the
 * counts from it. From there a change call lowers the master's count at once, while the panel
 * usually follows after a delay. A count of zero does not meet a goal by itself: a CheckComplete
 * call has to set its flag, which then freezes the counter. Once every flag is set and the mode
 * allows it, the stage clear begins and play stops.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "stage/StageFixture.h"

namespace {

using Goal = DataMaster::GoalType;
using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class GoalCounterTest : public StageFixture {
protected:
    // The record has to be stored and its stage selected before the reset, which reads its counts
    // from there. The set is written into the record as well as the flags, so the two agree
    // whatever info the caller passes.
    void Start(GoalTypeSet goals, DBManager::StageInfo info = {}) {
        info.goalTypes = goals;
        db->SetTestMissionInfo(7, 0, info);
        player->SetStageNum(7);
        master->SetGoalFlags(goals);
        master->ResetAllGoalCounts();
    }
    // A counter as the goal panel shows it now.
    static std::string Shown(const platform::Text* counter) { return counter->text; }
    static bool IsShown(const platform::Node* node) { return node->ActiveSelf(); }
    // Long enough for every delayed counter change to land.
    void LetChangesLand() { StepSeconds(1.0f); }
};

TEST_F(GoalCounterTest, SingleCountersStopAtZeroAndFreezeOnceMet) {
    Start({Goal::Rock}, {.rockGoal = 2});
    ASSERT_EQ(master->rockGoalCount, 2);

    EXPECT_EQ(Shown(ui->targetRockCount), "2");

    // Five off a count of 2 stops at 0 and does not run on to -3.
    master->ChangeRockGoalCount(5);
    EXPECT_EQ(master->rockGoalCount, 0);
    EXPECT_EQ(Shown(ui->targetRockCount), "2") << "the panel waits for the flying icon";
    // Reaching zero leaves the flag alone. Only the check below sets it.
    EXPECT_FALSE(master->isClearRockGoal);
    LetChangesLand();
    EXPECT_EQ(Shown(ui->targetRockCount), "");
    EXPECT_TRUE(IsShown(ui->objRockClearIcon));

    master->CheckCompleteRockGoal();
    EXPECT_TRUE(master->isClearRockGoal);
    // Rock is the only goal of the set, so meeting it clears the stage in the same call.
    EXPECT_TRUE(master->isStageClear);

    // The count is put back above zero by hand to show that the flag, not the value, blocks the
    // change.
    master->rockGoalCount = 3;
    master->ChangeRockGoalCount(1);
    EXPECT_EQ(master->rockGoalCount, 3);
    EXPECT_FALSE(IsCounterChangePending());
}

TEST_F(GoalCounterTest, AGoalOutsideTheSetIsMetFromTheStartAndNeverMoves) {
    // The record still carries 4 jellies and the reset loads them, but without Jelly in the set
    // its flag starts out true and the counter is frozen like a met one.
    Start({Goal::Star}, {.starGoals = {5, 0, 0, 0, 0}, .jellyGoal = 4});
    EXPECT_TRUE(master->isClearJellyGoal);
    master->ChangeJellyGoalCount(1);
    EXPECT_EQ(master->jellyGoalCount, 4);
    EXPECT_FALSE(IsCounterChangePending());
}

TEST_F(GoalCounterTest, CounterChangesReachThePanelWithTheDelayAndTheResetsWithout) {
    struct Case {
        const char* name;
        std::function<void(GameMaster&)> change;
        std::function<const platform::Text*(const UIManager&)> counter;
    };
    const std::vector<Case> cases = {
        {"cloud", [](GameMaster& m) { m.ChangeCloudGoalCount(1); }, [](const UIManager& u) { return u.targetCloudCount; }},
        {"web", [](GameMaster& m) { m.ChangeWebGoalCount(1); }, [](const UIManager& u) { return u.targetWebCount; }},
        {"over", [](GameMaster& m) { m.ChangeOverGoalCount(1); }, [](const UIManager& u) { return u.targetOverCount; }},
    };
    // Each case starts from a fresh reset to 6, so the change made by one case does not show in
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBManager::StageInfo info;
        info.goalTypes = {Goal::Cloud, Goal::SpiderWeb, Goal::Over};
        info.overGoal = info.cloudGoal = info.webGoal = 6;
        info.overCount = 7;
        db->SetTestMissionInfo(7, 0, info);
        player->SetStageNum(7);
        master->SetGoalFlags({Goal::Cloud, Goal::SpiderWeb, Goal::Over});
        master->ResetAllGoalCounts();
        EXPECT_EQ(Shown(c.counter(*ui)), "6") << "a reset shows its count at once";
        c.change(*master);
        EXPECT_EQ(Shown(c.counter(*ui)), "6");
        // A reset writes the panel directly, while a change is queued: the text still reads 6
        // after the call and turns to 5 within this second.
        LetChangesLand();
        EXPECT_EQ(Shown(c.counter(*ui)), "5");
    }
}

TEST_F(GoalCounterTest, ColourCountersWaitForTheClearAllGoal) {
    // Index 0 is yellow and index 1 green: four yellow balls to collect, and all green to be gone
    // from the board first.
    Start({Goal::Star, Goal::ClearAllStar}, {.starGoals = {4, 0, 0, 0, 0}, .clearStarGoals = {0, 1, 0, 0, 0}});
    Ball& green = Pop();
    green.InitBall(Kind::Green, 2);
    master->ChangeGoalCount(Kind::Yellow, 3);
    // With the green ball still in play the three yellow ones are not counted at all, nor are they
    // made up for later.
    EXPECT_EQ(master->starGoalCounts[0], 4);

    master->CheckCompleteClearStarGoal();
    EXPECT_FALSE(master->isClearAllStarGoal);
    // The mark stands for a colour still on the board and the clear icon for one that is gone, so
    // one of the two shows.
    EXPECT_TRUE(IsShown(ui->objStarAllClearMarks[1]));
    EXPECT_FALSE(IsShown(ui->objBallsClearIcon[1]));

    green.Dead();
    master->CheckCompleteClearStarGoal();
    EXPECT_TRUE(master->isClearAllStarGoal);
    master->ChangeGoalCount(Kind::Yellow, 3);
    // 4 - 3 = 1. Only this second change counts, as the first came before the clear-all goal was
    // met.
    EXPECT_EQ(master->starGoalCounts[0], 1);
    LetChangesLand();
    EXPECT_EQ(Shown(ui->targetBallsCount[0]), "1");
    // Bomb is not one of the goal colours, so no entry moves.
    master->ChangeGoalCount(Kind::Bomb, 3);
    EXPECT_EQ(master->starGoalCounts[0], 1);
}

TEST_F(GoalCounterTest, AVerticalLineBombCountsForTheLineBombGoal) {
    Start({Goal::Special}, {.specialGoals = {0, 0, 2, 0, 0, 0, 0}});
    // Vertical and horizontal line bombs share the horizontal entry: 2 falls to 1 here and to 0
    // with the horizontal bomb below.
    master->ChangeBombGoalCount(Bomb::BombMVer, 1);
    EXPECT_EQ(master->bombGoalCounts[ToInt(Bomb::BombMHor)], 1);
    EXPECT_EQ(Shown(ui->targetBombsCount[ToInt(Bomb::BombMHor)]), "1") << "bomb counters never wait";
    master->ChangeBombGoalCount(Bomb::BombMHor, 1);
    master->CheckCompleteBombGoal();
    EXPECT_TRUE(master->isClearSpecialGoal);
}

TEST_F(GoalCounterTest, AnOverCountLineOfZeroCountsNoLink) {
    DBManager::StageInfo info;
    info.overGoal = 3;
    info.overCount = 0;
    Start({Goal::Over}, info);
    // A line of 0 would be reached by a link of any length, so the reset puts 99 in its place.
    EXPECT_EQ(master->overCountLine, 99);
}

TEST_F(GoalCounterTest, TimeBombEntriesKeepTheirGroupsInOrder) {
    // Entry n of the record says how many bombs of entry type n come: two of 1, one of 4, three of
    // 10 and one of 13, 7 in all.
    Start({Goal::TimeBomb}, {.timeBombCounts = {0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0}});
    const std::vector<int>& entry = master->timeBombEntry;
    // An assertion that ends the test here, as the ranges below would run past a shorter list.
    ASSERT_EQ(entry.size(), 7u);
    EXPECT_EQ(master->leftTimeBombCountAll, 7);
    std::vector<int> first(entry.begin(), entry.begin() + 3);
    std::vector<int> last(entry.begin() + 3, entry.end());
    // The order inside a group is left open, so each part is sorted before it is compared. What is
    // checked is that the types 1 and 4 come before 10 and 13.
    std::ranges::sort(first);
    std::ranges::sort(last);
    EXPECT_EQ(first, (std::vector<int>{1, 1, 4}));
    EXPECT_EQ(last, (std::vector<int>{10, 10, 10, 13}));
}

TEST_F(GoalCounterTest, CheckCompleteAllRunsTheChecksInItsOrderAndClearsOnce) {
    DBManager::StageInfo info;
    // A target of zero is met by the first check, and the yellow clear-all goal is met because no
    // yellow ball is on the board. One call can therefore finish all four goals.
    info.scoreGoal = 0;
    info.comboGoal = 0;
    info.clearStarGoals = {1, 0, 0, 0, 0};
    Start({Goal::Combo, Goal::Score, Goal::ClearAllStar, Goal::Drop}, info);
    master->dropGoalCount = 0;
    master->CheckCompleteAll();
    EXPECT_TRUE(IsShown(ui->obComboClearIcon));
    EXPECT_TRUE(IsShown(ui->objScoreClearIcon));
    // A met score goal blanks its number and leaves the icon in its place.
    EXPECT_EQ(Shown(ui->targetScoreCount), "");
    EXPECT_TRUE(IsShown(ui->objBallsClearIcon[0]));
    EXPECT_FALSE(IsShown(ui->objStarAllClearMarks[0]));
    EXPECT_TRUE(master->isClearDropGoal);
    EXPECT_TRUE(master->isStageClear);
    EXPECT_FALSE(master->isPlayable);
}

TEST_F(GoalCounterTest, OnlyTheScoreCheckMarksTheScoreSlot) {
    // Rock and Cloud get no count here and pass at once. The score of 500 is still open, which
    // keeps the whole stage from clearing.
    Start({Goal::Rock, Goal::Cloud, Goal::Score}, {.scoreGoal = 500});
    master->CheckCompleteAll();
    EXPECT_TRUE(master->isClearRockGoal);
    EXPECT_TRUE(master->isClearCloudGoal);
    EXPECT_FALSE(master->isClearScoreGoal);
    EXPECT_FALSE(IsShown(ui->objScoreClearIcon));
    EXPECT_EQ(Shown(ui->targetScoreCount), "500");
    EXPECT_FALSE(master->isStageClear);
}

TEST_F(GoalCounterTest, RankStagesAreNotClearedByTheirGoals) {
    Start({});
    // With no goals in the set nothing is left to meet, so the rank type alone holds the clear
    // back. End means no rank game is running.
    master->rankGameType = DataMaster::RankGameType::TurnScore;
    master->CheckCompleteAllGoal();
    EXPECT_FALSE(master->isStageClear);
    master->rankGameType = DataMaster::RankGameType::End;
    master->CheckCompleteAllGoal();
    EXPECT_TRUE(master->isStageClear);
}

TEST_F(GoalCounterTest, TheLastGoalStartsTheClearOnlyOutsideDebugAndOnlyOnce) {
    struct Case {
        const char* name;
        bool isDebugMode;
        bool isStageClear;
        bool clears;
    };
    const std::vector<Case> cases = {
        {"playing", false, false, true},
        {"clear already running", false, true, false},
        {"editor debug mode", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({Goal::Rock}, {.rockGoal = 1});
        master->isDebugMode = c.isDebugMode;
        master->isStageClear = c.isStageClear;
        // A clear in the case before has switched play off, so it is switched on again before each
        // case.
        master->isPlayable = true;
        // Opened inside the loop, so the count below sees the lines of this case only.
        platform::LogCapture log;
        master->ChangeRockGoalCount(1);
        master->CheckCompleteAll();
        // CheckCompleteAll has already started the clear by now. Asking again must not start a
        // second one, which would show as a second log line.
        master->CheckCompleteAllGoal();
        // Debug mode does not keep a goal from being met, only the clear that follows from it.
        EXPECT_TRUE(master->isClearRockGoal);
        // The clear sequence is the only thing that stops play.
        EXPECT_EQ(master->isPlayable, !c.clears);
        EXPECT_EQ(std::ranges::count(log.Lines(), std::string("Stage 7: every goal of mission step 0 is met")), c.clears ? 1 : 0);
        // Where the clear was already running the flag was set by hand and has to stay set,
        // although no new clear starts.
        EXPECT_EQ(master->isStageClear, c.clears || c.isStageClear);
        // Put back so that neither the next Start nor the teardown runs in debug mode.
        master->isDebugMode = false;
    }
}

TEST_F(GoalCounterTest, ColourCountersStayFrozenUntilEveryListedColourHasLeft) {
    // Green and purple are listed. Purple's entry is 2 with a single purple ball in play, and that
    // one ball is enough to hold the goal open.
    Start({Goal::Star, Goal::ClearAllStar}, {.starGoals = {4, 0, 0, 0, 0}, .clearStarGoals = {0, 1, 0, 2, 0}});
    Ball& green = Pop();
    green.InitBall(Kind::Green, 2);
    Ball& purple = Pop();
    purple.InitBall(Kind::Purple, 3);
    purple.isCoverFrog = true;  // a covered piece still has to go
    Ball& yellow = Pop();
    yellow.InitBall(Kind::Yellow, 4);  // not listed: never holds the goal back

    green.Dead();
    master->CheckCompleteClearStarGoal();
    EXPECT_FALSE(master->isClearAllStarGoal);
    // Each colour is shown on its own: green already has its clear icon while purple keeps its
    // mark, though the goal as a whole is open.
    EXPECT_TRUE(IsShown(ui->objBallsClearIcon[1]));
    EXPECT_FALSE(IsShown(ui->objStarAllClearMarks[1]));
    EXPECT_FALSE(IsShown(ui->objBallsClearIcon[3]));
    EXPECT_TRUE(IsShown(ui->objStarAllClearMarks[3]));
    master->ChangeGoalCount(Kind::Yellow, 2);
    EXPECT_EQ(master->starGoalCounts[0], 4);

    purple.Dead();
    master->CheckCompleteClearStarGoal();
    EXPECT_TRUE(master->isClearAllStarGoal);
    master->ChangeGoalCount(Kind::Yellow, 2);
    // 4 - 2 = 2, with the yellow ball still in play, since only listed colours have to go.
    EXPECT_EQ(master->starGoalCounts[0], 2);
}

TEST_F(GoalCounterTest, AMetArrayGoalFreezesAndAnEntryWithoutAMaximumIsNeverOpen) {
    struct Case {
        const char* name;
        GoalTypeSet goals;
        DBManager::StageInfo info;  // entry 0 has a maximum of 2, entry 4 none
        std::function<void(GameMaster&, int index, int value)> lower;
        std::function<int&(GameMaster&, int index)> count;
        std::function<void(GameMaster&)> check;
        std::function<bool(const GameMaster&)> met;
    };
    // The three goals keep their counts in different arrays and use different enums, so each row
    // wraps its own calls behind a plain index. The count comes back as a reference so that the
    // test can also write it.
    const std::vector<Case> cases = {
        {"star",
         {Goal::Star},
         {.starGoals = {2, 0, 0, 0, 0}},
         [](GameMaster& m, int i, int v) { m.ChangeGoalCount(static_cast<Kind>(i), v); },
         [](GameMaster& m, int i) -> int& { return m.starGoalCounts[static_cast<std::size_t>(i)]; },
         [](GameMaster& m) { m.CheckCompleteGoal(); },
         [](const GameMaster& m) { return m.isClearStarGoal; }},
        {"colour box",
         {Goal::ColorBox},
         {.colorBoxGoalY = 2},
         [](GameMaster& m, int i, int v) { m.ChangeColorBoxGoalCount(static_cast<Kind>(i), v); },
         [](GameMaster& m, int i) -> int& { return m.colorBoxGoalCounts[static_cast<std::size_t>(i)]; },
         [](GameMaster& m) { m.CheckCompleteColorBoxGoal(); },
         [](const GameMaster& m) { return m.isClearColorBoxGoal; }},
        {"bomb",
         {Goal::Special},
         {.specialGoals = {2, 0, 0, 0, 0, 0, 0}},
         [](GameMaster& m, int i, int v) { m.ChangeBombGoalCount(static_cast<Bomb>(i), v); },
         [](GameMaster& m, int i) -> int& { return m.bombGoalCounts[static_cast<std::size_t>(i)]; },
         [](GameMaster& m) { m.CheckCompleteBombGoal(); },
         [](const GameMaster& m) { return m.isClearSpecialGoal; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.goals, c.info);
        c.lower(*master, 0, 1);
        // A count without a maximum is forced in. If entry 4 were read as open, the goal could not
        // be met once entry 0 is at zero.
        c.count(*master, 4) = 5;
        c.check(*master);
        // Entry 0 went from 2 to 1 and is the one that still holds the goal open.
        EXPECT_FALSE(c.met(*master));

        c.lower(*master, 0, 1);
        EXPECT_EQ(c.count(*master, 0), 0);
        c.check(*master);
        EXPECT_TRUE(c.met(*master));

        // The changes queued above have to land first, or the pending check at the end would see
        // them instead of the two calls below.
        LetChangesLand();
        c.lower(*master, 4, 1);
        c.lower(*master, 0, 1);
        EXPECT_EQ(c.count(*master, 4), 5);
        EXPECT_EQ(c.count(*master, 0), 0);
        EXPECT_FALSE(IsCounterChangePending()) << "a met or empty entry sends the panel nothing";
    }
}

TEST_F(GoalCounterTest, TheOverLinkResetShowsTheRecordsLineBeforeReplacingAZero) {
    struct Case {
        int overGoal;
        int overCount;
        bool shown;
        std::string counter;
        std::string gaugeMax;  // as the shown gauge has it, from the record's line
        int line;
    };
    // In the first row the gauge shows 0 while the line ends at 99: the panel is filled from the
    // record before the zero is replaced. With 6 links of length 6 or more the two agree, as
    // nothing is replaced.
    const std::vector<Case> cases = {
        {3, 0, true, "3", "0", 99},
        {0, 0, false, "", "", 99},
        {2, 6, true, "2", "6", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.overGoal << " links of " << c.overCount);
        DBManager::StageInfo info;
        info.overGoal = c.overGoal;
        info.overCount = c.overCount;
        // Hides what the case before has shown. The second row expects no slot and no gauge, and a
        // reset with a goal of 0 shows neither.
        ui->Init();
        Start({Goal::Over}, info);
        master->ResetOverCount();
        EXPECT_EQ(IsShown(ui->objTargetOverSlot), c.shown);
        EXPECT_EQ(Shown(ui->targetOverCount), c.counter);
        EXPECT_EQ(IsShown(ui->objOverLinkGauge), c.shown);
        if (c.shown) {
            EXPECT_EQ(Shown(ui->textOverLinkGaugeMax), c.gaugeMax);
        }
        EXPECT_FLOAT_EQ(ui->imageOverGoalGauge->fillAmount, 0.0f) << "a gauge without a length shows empty";
        EXPECT_EQ(master->leftOver, c.overGoal);
        EXPECT_EQ(master->overCountLine, c.line);
    }
}

TEST_F(GoalCounterTest, TheSaucerResetRebuildsTheEntryListsFromTheRecord) {
    DBManager::StageInfo info;
    // Entry n counts saucers of entry type n: 2 + 1 = 3 plain ones here and 1 + 3 = 4 covered ones
    // below, which makes the 7 on the panel.
    info.ufoGoals = {0, 2, 0, 1, 0, 0, 0, 0, 0, 0};
    info.ufoHps = {3, 4};
    info.ufoCover = {1, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    info.ufoCoverHps = {5, 6};
    Start({Goal::UFO}, info);
    // A later mission step starts its lists afresh.
    master->ufoCover2Entry = {7, 7};
    // Leftovers that the reset has to drop. If it only appended, the 8 would stay in the list and
    // the comparison at the end would fail.
    master->ufoEntry.push_back(8);

    // A copy of the generator, taken right before the reset so that its draws can be repeated
    // below.
    const platform::Random before = master->rand;
    master->ResetUFOCount();

    EXPECT_EQ(master->leftUFOCountAll, 3);
    EXPECT_EQ(master->leftUFOCoverCountAll, 4);
    EXPECT_EQ(master->leftUFOCover2CountAll, 0);
    EXPECT_EQ(master->leftUFOMax, 7);
    EXPECT_EQ(master->leftUFO, 7);
    EXPECT_EQ(master->ufoHpMaxs, (std::array<int, 2>{3, 4}));
    EXPECT_EQ(master->ufoCoverHpMaxs, (std::array<int, 2>{5, 6}));
    EXPECT_TRUE(master->ufoCover2Entry.empty());
    EXPECT_TRUE(IsShown(ui->objTargetUFOSlot));
    EXPECT_EQ(Shown(ui->targetUFOCount), "7");

    // The same draws over the lists built in ascending entry type give the same order.
    master->rand = before;
    std::vector<int> plain{1, 1, 3};
    std::vector<int> covered{0, 9, 9, 9};
    // The order matters: each shuffle moves the generator on, so the plain list has to be shuffled
    // twice before the covered one to use the same draws as the reset.
    for (std::vector<int>* list : {&plain, &covered}) {
        master->Shuffle(*list);
        master->Shuffle(*list);
    }
    EXPECT_EQ(master->ufoEntry, plain);
    EXPECT_EQ(master->ufoCoverEntry, covered);
}

TEST_F(GoalCounterTest, EveryGoalKindOfTheStepGetsItsSlotAndItsCount) {
    DBManager::StageInfo info;
    info.starGoals = {1, 0, 0, 0, 0};
    info.specialGoals = {0, 2, 0, 0, 0, 0, 0};
    info.bossCount = 1;
    info.bossType = u'B';
    info.bossHp = 9;
    info.ufoGoals = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    info.overGoal = 4;
    info.overCount = 6;
    info.goldKeyGoal = 5;
    info.cloudGoal = 7;
    info.colorBoxGoalG = 8;
    info.rockGoal = 10;
    info.batGoal = 11;
    info.ghostGoal = 12;
    info.jellyGoal = 13;
    // The number on the panel comes from frogCounts, 14, and not from this 1. Ice works the same
    // way with its 15.
    info.frogGoal = 1;
    info.frogCounts = {14, 0, 0};
    info.iceGoal = 1;
    info.iceCounts = {15, 0, 0};
    info.webGoal = 16;
    info.jailCounts = {17, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    info.reaperGoal = 18;
    info.timeBombGoal = 19;
    info.dropGoal = 20;
    info.scoreMax = 3000;
    info.scoreGoal = 1000;
    info.comboGoal = 21;
    // Bats, ghosts and jelly are not in this set and still get their slots: the counts in the
    // record decide what is shown.
    const GoalTypeSet goals{Goal::Star, Goal::Rock, Goal::Cloud, Goal::UFO, Goal::Over, Goal::TimeBomb, Goal::Drop};
    Start(goals, info);
    // Start has already filled the panel once. Clearing it makes targetSlotCount below the result
    // of a single reset.
    ui->Init();
    master->ResetAllGoalCounts();

    // Each kind with a count shows its slot and its number, and counts for the layout.
    const std::vector<std::pair<const platform::Node*, const platform::Text*>> slots = {
        {ui->objTargetBallSlots[0], ui->targetBallsCount[0]}, {ui->objTargetBombSlots[1], ui->targetBombsCount[1]},
        {ui->objTargetBossSlot, ui->targetBossCount},         {ui->objTargetUFOSlot, ui->targetUFOCount},
        {ui->objTargetOverSlot, ui->targetOverCount},         {ui->objTargetGoldKeySlot, ui->targetGoldKeyCount},
        {ui->objTargetCloudSlot, ui->targetCloudCount},       {ui->objTargetColorBoxSlots[1], ui->targetColorBoxesCount[1]},
        {ui->objTargetRockSlot, ui->targetRockCount},         {ui->objTargetBatSlot, ui->targetBatCount},
        {ui->objTargetGhostSlot, ui->targetGhostCount},       {ui->objTargetJellySlot, ui->targetJellyCount},
        {ui->objTargetFrogSlot, ui->targetFrogCount},         {ui->objTargetIceSlot, ui->targetIceCount},
        {ui->objTargetWebSlot, ui->targetWebCount},           {ui->objTargetJailSlot, ui->targetJailCount},
        {ui->objTargetReaperSlot, ui->targetReaperCount},     {ui->objTargetTimeBombSlot, ui->targetTimeBombCount},
        {ui->objTargetDropSlot, ui->targetDropCount},
    };
    // In the order of the slots above. The boss slot shows the number of bosses, 1, and not its 9
    // hit points.
    const std::vector<std::string> counts = {"1", "2", "1", "3", "4", "5", "7", "8", "10", "11",
                                             "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_TRUE(IsShown(slots[i].first)) << slots[i].first->Path();
        EXPECT_EQ(Shown(slots[i].second), counts[i]) << slots[i].first->Path();
    }
    // Score and combo have their own places on the panel and do not add to the slots counted for
    // the layout.
    EXPECT_EQ(ui->targetSlotCount, static_cast<int>(slots.size()));
    EXPECT_FALSE(IsShown(ui->objTargetBallSlots[1]));
    EXPECT_EQ(ui->imageGoalBossIcon->sprite, R().goalInfoBossIconSprites[1]) << "a water boss";
    EXPECT_EQ(ui->imageOverGoal->sprite, R().overGoalSprite[2]) << "links of six";
    EXPECT_EQ(ui->uiScoreMax, 3000);
    EXPECT_EQ(Shown(ui->targetScoreCount), "1000");
    // The combo goal of 21 is drawn digit by digit: image 2 holds the tens, 2, and image 1 the
    // ones, 1.
    EXPECT_EQ(ui->imageGoalComboTexts[2]->sprite, R().comboCountSprites[2]);
    EXPECT_EQ(ui->imageGoalComboTexts[1]->sprite, R().comboCountSprites[1]);
    EXPECT_FALSE(ui->imageGoalComboTexts[0]->GetNode().ActiveSelf()) << "two digits";
}

}  // namespace
