#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
    EXPECT_EQ(Calls().Calls(), expected);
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

}  // namespace
