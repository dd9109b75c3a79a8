#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "scene/CallLog.h"
#include "stage/StageFixture.h"

namespace {

using Goal = DataMaster::GoalType;
using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class GoalCounterTest : public StageFixture {
protected:
    void Start(GoalTypeSet goals, DBManager::StageInfo info = {}) {
        info.goalTypes = goals;
        db->SetTestMissionInfo(7, 0, info);
        player->SetStageNum(7);
        master->SetGoalFlags(goals);
        master->ResetAllGoalCounts();
        Calls().Clear();
    }
    CallLog& Calls() { return *CallLog::GetInstance(); }
    bool Called(const std::string& call) { return std::ranges::find(Calls().Calls(), call) != Calls().Calls().end(); }
};

TEST_F(GoalCounterTest, SingleCountersStopAtZeroAndFreezeOnceMet) {
    Start({Goal::Rock}, {.rockGoal = 2});
    ASSERT_EQ(master->rockGoalCount, 2);

    master->ChangeRockGoalCount(5);
    EXPECT_EQ(master->rockGoalCount, 0);
    EXPECT_TRUE(Called("UIManager::ChangeRockGoalCount(0, true)"));
    EXPECT_FALSE(master->isClearRockGoal);

    master->CheckCompleteRockGoal();
    EXPECT_TRUE(master->isClearRockGoal);
    EXPECT_TRUE(master->isStageClear);

    master->rockGoalCount = 3;
    Calls().Clear();
    master->ChangeRockGoalCount(1);
    EXPECT_EQ(master->rockGoalCount, 3);
    EXPECT_TRUE(Calls().Calls().empty());
}

TEST_F(GoalCounterTest, AGoalOutsideTheSetIsMetFromTheStartAndNeverMoves) {
    Start({Goal::Star}, {.starGoals = {5, 0, 0, 0, 0}, .jellyGoal = 4});
    EXPECT_TRUE(master->isClearJellyGoal);
    master->ChangeJellyGoalCount(1);
    EXPECT_EQ(master->jellyGoalCount, 4);
    EXPECT_TRUE(Calls().Calls().empty());
}

TEST_F(GoalCounterTest, CounterChangesReachThePanelWithTheDelayAndTheResetsWithout) {
    struct Case {
        std::function<void(GameMaster&)> change;
        std::string reset;
        std::string changed;
    };
    const std::vector<Case> cases = {
        {[](GameMaster& m) { m.ChangeCloudGoalCount(1); }, "UIManager::ChangeCloudGoalCount(6, false)",
         "UIManager::ChangeCloudGoalCount(5, true)"},
        {[](GameMaster& m) { m.ChangeWebGoalCount(1); }, "UIManager::ChangeWebGoalCount(6, false)",
         "UIManager::ChangeWebGoalCount(5, true)"},
        {[](GameMaster& m) { m.ChangeOverGoalCount(1); }, "UIManager::ChangeOverGoalCount(6, false)",
         "UIManager::ChangeOverGoalCount(5, true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        DBManager::StageInfo info;
        info.goalTypes = {Goal::Cloud, Goal::SpiderWeb, Goal::Over};
        info.overGoal = info.cloudGoal = info.webGoal = 6;
        info.overCount = 7;
        db->SetTestMissionInfo(7, 0, info);
        player->SetStageNum(7);
        master->SetGoalFlags({Goal::Cloud, Goal::SpiderWeb, Goal::Over});
        Calls().Clear();
        master->ResetAllGoalCounts();
        EXPECT_TRUE(Called(c.reset));
        c.change(*master);
        EXPECT_EQ(Calls().Calls().back(), c.changed);
    }
}

TEST_F(GoalCounterTest, ColourCountersWaitForTheClearAllGoal) {
    Start({Goal::Star, Goal::ClearAllStar}, {.starGoals = {4, 0, 0, 0, 0}, .clearStarGoals = {0, 1, 0, 0, 0}});
    Ball& green = Pop();
    green.InitBall(Kind::Green, 2);
    master->ChangeGoalCount(Kind::Yellow, 3);
    EXPECT_EQ(master->starGoalCounts[0], 4);

    master->CheckCompleteClearStarGoal();
    EXPECT_FALSE(master->isClearAllStarGoal);
    EXPECT_TRUE(Called("UIManager::ChangeAllClearGoalCount(1, false)"));

    green.Dead();
    master->CheckCompleteClearStarGoal();
    EXPECT_TRUE(master->isClearAllStarGoal);
    master->ChangeGoalCount(Kind::Yellow, 3);
    EXPECT_EQ(master->starGoalCounts[0], 1);
    EXPECT_EQ(Calls().Calls().back(), "UIManager::ChangeStarGoalCount(0, 1, true)");
    master->ChangeGoalCount(Kind::Bomb, 3);
    EXPECT_EQ(master->starGoalCounts[0], 1);
}

TEST_F(GoalCounterTest, AVerticalLineBombCountsForTheLineBombGoal) {
    Start({Goal::Special}, {.specialGoals = {0, 0, 2, 0, 0, 0, 0}});
    master->ChangeBombGoalCount(Bomb::BombMVer, 1);
    EXPECT_EQ(master->bombGoalCounts[ToInt(Bomb::BombMHor)], 1);
    EXPECT_EQ(Calls().Calls().back(), "UIManager::ChangeBombCount(2, 1)");
    master->ChangeBombGoalCount(Bomb::BombMHor, 1);
    master->CheckCompleteBombGoal();
    EXPECT_TRUE(master->isClearSpecialGoal);
}

TEST_F(GoalCounterTest, AnOverCountLineOfZeroCountsNoLink) {
    DBManager::StageInfo info;
    info.overGoal = 3;
    info.overCount = 0;
    Start({Goal::Over}, info);
    EXPECT_EQ(master->overCountLine, 99);
}

TEST_F(GoalCounterTest, TimeBombEntriesKeepTheirGroupsInOrder) {
    Start({Goal::TimeBomb}, {.timeBombCounts = {0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0}});
    const std::vector<int>& entry = master->timeBombEntry;
    ASSERT_EQ(entry.size(), 7u);
    EXPECT_EQ(master->leftTimeBombCountAll, 7);
    std::vector<int> first(entry.begin(), entry.begin() + 3);
    std::vector<int> last(entry.begin() + 3, entry.end());
    std::ranges::sort(first);
    std::ranges::sort(last);
    EXPECT_EQ(first, (std::vector<int>{1, 1, 4}));
    EXPECT_EQ(last, (std::vector<int>{10, 10, 10, 13}));
}

TEST_F(GoalCounterTest, CheckCompleteAllRunsTheChecksInItsOrderAndClearsOnce) {
    DBManager::StageInfo info;
    info.scoreGoal = 0;
    info.comboGoal = 0;
    info.clearStarGoals = {1, 0, 0, 0, 0};
    Start({Goal::Combo, Goal::Score, Goal::ClearAllStar, Goal::Drop}, info);
    master->dropGoalCount = 0;
    master->CheckCompleteAll();
    const std::vector<std::string> expected = {"UIManager::ChangeComboGoalClear()", "UIManager::SetClearScoreGoalUI()",
                                               "UIManager::ChangeAllClearGoalCount(0, true)"};
    const std::vector<std::string>& calls = Calls().Calls();
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), expected) << "then the clear's own calls";
    EXPECT_TRUE(master->isClearDropGoal);
    EXPECT_TRUE(master->isStageClear);
    EXPECT_FALSE(master->isPlayable);
}

TEST_F(GoalCounterTest, OnlyTheScoreCheckMarksTheScoreSlot) {
    Start({Goal::Rock, Goal::Cloud, Goal::Score}, {.scoreGoal = 500});
    master->CheckCompleteAll();
    EXPECT_TRUE(master->isClearRockGoal);
    EXPECT_TRUE(master->isClearCloudGoal);
    EXPECT_FALSE(master->isClearScoreGoal);
    EXPECT_FALSE(Called("UIManager::SetClearScoreGoalUI()"));
    EXPECT_FALSE(master->isStageClear);
}

TEST_F(GoalCounterTest, RankStagesAreNotClearedByTheirGoals) {
    Start({});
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
        master->isPlayable = true;
        platform::LogCapture log;
        master->ChangeRockGoalCount(1);
        master->CheckCompleteAll();
        master->CheckCompleteAllGoal();
        EXPECT_TRUE(master->isClearRockGoal);
        // The clear sequence is the only thing that stops play.
        EXPECT_EQ(master->isPlayable, !c.clears);
        EXPECT_EQ(std::ranges::count(log.Lines(), std::string("Stage 7: every goal of mission step 0 is met")), c.clears ? 1 : 0);
        EXPECT_EQ(master->isStageClear, c.clears || c.isStageClear);
        master->isDebugMode = false;
    }
}

TEST_F(GoalCounterTest, ColourCountersStayFrozenUntilEveryListedColourHasLeft) {
    Start({Goal::Star, Goal::ClearAllStar}, {.starGoals = {4, 0, 0, 0, 0}, .clearStarGoals = {0, 1, 0, 2, 0}});
    Ball& green = Pop();
    green.InitBall(Kind::Green, 2);
    Ball& purple = Pop();
    purple.InitBall(Kind::Purple, 3);
    purple.isCoverFrog = true;  // a covered piece still has to go
    Ball& yellow = Pop();
    yellow.InitBall(Kind::Yellow, 4);  // not listed: never holds the goal back

    green.Dead();
    Calls().Clear();
    master->CheckCompleteClearStarGoal();
    EXPECT_FALSE(master->isClearAllStarGoal);
    EXPECT_EQ(Calls().Calls(), (std::vector<std::string>{"UIManager::ChangeAllClearGoalCount(1, true)",
                                                         "UIManager::ChangeAllClearGoalCount(3, false)"}));
    master->ChangeGoalCount(Kind::Yellow, 2);
    EXPECT_EQ(master->starGoalCounts[0], 4);

    purple.Dead();
    master->CheckCompleteClearStarGoal();
    EXPECT_TRUE(master->isClearAllStarGoal);
    master->ChangeGoalCount(Kind::Yellow, 2);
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
        c.count(*master, 4) = 5;
        c.check(*master);
        EXPECT_FALSE(c.met(*master));

        c.lower(*master, 0, 1);
        EXPECT_EQ(c.count(*master, 0), 0);
        c.check(*master);
        EXPECT_TRUE(c.met(*master));

        Calls().Clear();
        c.lower(*master, 4, 1);
        c.lower(*master, 0, 1);
        EXPECT_EQ(c.count(*master, 4), 5);
        EXPECT_EQ(c.count(*master, 0), 0);
        EXPECT_TRUE(Calls().Calls().empty());
    }
}

TEST_F(GoalCounterTest, TheOverLinkResetShowsTheRecordsLineBeforeReplacingAZero) {
    struct Case {
        int overGoal;
        int overCount;
        std::vector<std::string> calls;
        int line;
    };
    const std::vector<Case> cases = {
        {3, 0,
         {"UIManager::InitOverCountSlots(3, 0)", "UIManager::ChangeOverGoalCount(3, false)",
          "UIManager::SetActiveOverLinkGauge(true)", "UIManager::SetOverLinkGauge(0, 0)"},
         99},
        {0, 0,
         {"UIManager::InitOverCountSlots(0, 0)", "UIManager::ChangeOverGoalCount(0, false)",
          "UIManager::SetActiveOverLinkGauge(false)", "UIManager::SetOverLinkGauge(0, 0)"},
         99},
        {2, 6,
         {"UIManager::InitOverCountSlots(2, 6)", "UIManager::ChangeOverGoalCount(2, false)",
          "UIManager::SetActiveOverLinkGauge(true)", "UIManager::SetOverLinkGauge(0, 6)"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.front());
        DBManager::StageInfo info;
        info.overGoal = c.overGoal;
        info.overCount = c.overCount;
        Start({Goal::Over}, info);
        master->ResetOverCount();
        EXPECT_EQ(Calls().Calls(), c.calls);
        EXPECT_EQ(master->leftOver, c.overGoal);
        EXPECT_EQ(master->overCountLine, c.line);
    }
}

TEST_F(GoalCounterTest, TheSaucerResetRebuildsTheEntryListsFromTheRecord) {
    DBManager::StageInfo info;
    info.ufoGoals = {0, 2, 0, 1, 0, 0, 0, 0, 0, 0};
    info.ufoHps = {3, 4};
    info.ufoCover = {1, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    info.ufoCoverHps = {5, 6};
    Start({Goal::UFO}, info);
    // A later mission step starts its lists afresh.
    master->ufoCover2Entry = {7, 7};
    master->ufoEntry.push_back(8);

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
    EXPECT_EQ(Calls().Calls(),
              (std::vector<std::string>{"UIManager::InitUFOCountSlots(7)", "UIManager::ChangeUFOGoalCount(7, false)"}));

    // The same draws over the lists built in ascending entry type give the same order.
    master->rand = before;
    std::vector<int> plain{1, 1, 3};
    std::vector<int> covered{0, 9, 9, 9};
    for (std::vector<int>* list : {&plain, &covered}) {
        master->Shuffle(*list);
        master->Shuffle(*list);
    }
    EXPECT_EQ(master->ufoEntry, plain);
    EXPECT_EQ(master->ufoCoverEntry, covered);
}

TEST_F(GoalCounterTest, TheGoalSlotsAreSetUpInTheResetOrder) {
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
    const GoalTypeSet goals{Goal::Star, Goal::Rock, Goal::Cloud, Goal::UFO, Goal::Over, Goal::TimeBomb, Goal::Drop};
    Start(goals, info);
    master->ResetAllGoalCounts();

    std::vector<std::string> setUp;
    for (const std::string& call : Calls().Calls()) {
        if (call.starts_with("UIManager::Init") || call.starts_with("UIManager::ResetDangleSlots") ||
            call.starts_with("UIManager::SetMaxScore") || call.starts_with("UIManager::SetTargetScore") ||
            call.starts_with("UIManager::SetTargetComboCount"))
            setUp.push_back(call);
    }
    const std::vector<std::string> expected = {
        "UIManager::InitBallCountSlots([1, 0, 0, 0, 0], [0, 0, 0, 0, 0])",
        "UIManager::InitBombCountSlots([0, 2, 0, 0, 0, 0, 0])",
        "UIManager::InitBossHpSlots(1, '1')",
        "UIManager::InitUFOCountSlots(3)",
        "UIManager::InitOverCountSlots(4, 6)",
        "UIManager::InitGoldKeyCountSlots(5)",
        "UIManager::InitCloudCountSlots(7)",
        "UIManager::InitColorBoxCountSlots([0, 8, 0, 0, 0])",
        "UIManager::ResetDangleSlots()",
        "UIManager::InitRockCountSlots(10)",
        "UIManager::InitBatCountSlots(11)",
        "UIManager::InitGhostCountSlots(12)",
        "UIManager::InitJellyCountSlots(13)",
        "UIManager::InitFrogCountSlots(14)",
        "UIManager::InitIceCountSlots(15)",
        "UIManager::InitWebCountSlots(16)",
        "UIManager::InitJailCountSlots(17)",
        "UIManager::InitReaperCountSlots(18)",
        "UIManager::InitTimeBombCountSlots(19)",
        "UIManager::InitDropCountSlots(20)",
        "UIManager::SetMaxScore(3000)",
        "UIManager::SetTargetScore(1000)",
        "UIManager::SetTargetComboCount(21)",
    };
    EXPECT_EQ(setUp, expected);
}

}  // namespace
