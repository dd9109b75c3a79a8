/*
 * Follows whole stages through their phases: the opening, the change of step, the clear, the loss,
 * the retry, the pause and the teardown. Timings are counted in frames, 60 to the second, by
 * stepping until input opens or a condition holds, so a phase that gains or loses a frame is
 * noticed where the count is exact. Once a stage is open, tests often write the master's fields by
 * hand to bring about a rare state, then let its sequences run on. Balls and effects come from
 * pools, so several tests also check that a teardown gives each piece back exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/GameObjectPool.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowFixture.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

// Builds on the flow fixture, whose Endless records give the limit kind, the limit and the ball
// count.
class StageLifecycleTest : public FlowFixture {
protected:
    platform::Preferences& Prefs() { return scene.Prefs(); }

    // Two steps: 30 balls and 20 turns, then 40 balls.
    void PlayTwoStepStage(int stage) {
        PlayStage(stage, Endless(Limit::Turn, 20, 30));
        // The limit of 99 is there to be noticed: a step change that read it would replace the
        // turns carried over from the first step.
        db->SetTestMissionInfo(stage, 1, Endless(Limit::Turn, 99, 40));
    }
};

// The sums are exact: 182 frames for a normal or time stage, 152 for a rank stage and 212 with the
// clear-all block. A later step has no scenery frame and needs 181.
TEST_F(StageLifecycleTest, InputOpensByTheStepAndTheStageKind) {
    // One frame for the scenery, the waits of the phases, one frame after the start banner.
    struct Case {
        const char* name;
        int stage;
        DBManager::StageInfo info;
        int frames;
    };
    DBManager::StageInfo clearAll = Endless(Limit::Turn, 20, 30);
    clearAll.goalTypes = {Goal::ClearAllStar};
    clearAll.clearStarGoals = {0, 0, 1, 0, 0};
    const Case cases[] = {
        {"a normal stage: 1.5 + 0.5 + 1 s", 30, Endless(Limit::Turn, 20, 30), 1 + 180 + 1},
        {"a time stage alike", 34, Endless(Limit::Time, 60, 30), 1 + 180 + 1},
        {"a rank stage: 0.5 + 0.5 + 0.5 + 1 s", 9901, Endless(Limit::Turn, 20, 30), 1 + 150 + 1},
        {"the clear-all block adds 0.5 s", 32, clearAll, 1 + 180 + 30 + 1},
    };
    for (const Case& c : cases) {
        PlayStage(c.stage, c.info);
        EXPECT_EQ(StartAndOpen(), c.frames) << c.name;
        EXPECT_TRUE(master->IsGameMode) << c.name;
        // The clock and the score counter must already run when input opens, while the combo
        // counter waits for the first link.
        EXPECT_TRUE(master->IsRunning("TimeCounter")) << c.name;
        EXPECT_TRUE(master->IsRunning("ScoreCounter")) << c.name;
        EXPECT_FALSE(master->IsRunning("ComboCounter")) << "a link starts the combo window, not the start";
    }

    PlayTwoStepStage(33);
    ASSERT_GT(StartAndOpen(), 0);
    master->NextMission();
    // Input closes within the call itself, before any frame passes. Otherwise the count below
    // would end at once on the old value.
    EXPECT_FALSE(master->isPlayable);
    EXPECT_EQ(FramesUntil([this] { return master->isPlayable; }, 600), 90 + 30 + 60 + 1)
        << "a later step: 1.5 + 0.5 + 1 s";
}

TEST_F(StageLifecycleTest, ATwoStepStageMovesOnWhenItsFirstStepIsCleared) {
    PlayTwoStepStage(40);
    ASSERT_GT(StartAndOpen(), 0);
    // The maximum is the index of the last step, so a stage of two steps has 1.
    EXPECT_EQ(master->missionStepMax, 1);
    ASSERT_EQ(master->ballList.size(), 30u);
    // Seven differs from both records' limits, 20 and 99, so it can only have been carried over.
    master->leftTurn = 7;
    // The pointer is kept to show later that the same piece, not a new one in its place, is still
    // first on the board.
    Ball* carried = master->ballList.front().Get();
    const float carriedY = carried->LocalPosition().y;

    master->PlayStageClear();
    EXPECT_TRUE(master->isStageClear);
    EXPECT_FALSE(master->isPlayable);
    // 0.2 s to settle, 0.75 s of the level-up text, 0.5 s more.
    EXPECT_EQ(FramesUntil([this] { return master->missionStep == 1; }, 200), 12 + 45 + 30);
    EXPECT_FALSE(master->isStageClear);
    EXPECT_FALSE(master->IsGameMode);
    EXPECT_EQ(master->leftTurn, 7) << "the limit carries over";
    EXPECT_NEAR(carried->LocalPosition().y, carriedY + 10.0f, 0.5f) << "the carried board falls in again";

    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 400), 0);
    EXPECT_EQ(master->leftTurn, 7) << "a later step does not read its own limit";
    // The 30 carried balls stay and ten are added, rather than 40 new ones dropped on top.
    EXPECT_EQ(master->ballList.size(), 40u) << "the second step's board is topped up";
    EXPECT_EQ(carried, master->ballList.front().Get());
    EXPECT_TRUE(master->IsGameMode);
}

// Both limits are raised to at least 1 whatever the stage's kind: 0 turns and -2 seconds each
// become 1, so the new step does not begin already lost.
TEST_F(StageLifecycleTest, AStepClearedOnItsLastTurnGoesOnWithOne) {
    PlayTwoStepStage(41);
    ASSERT_GT(StartAndOpen(), 0);
    master->leftTurn = 0;
    master->leftTime = -2;
    master->NextMission();
    EXPECT_EQ(master->leftTurn, 1);
    EXPECT_EQ(master->leftTime, 1);
}

TEST_F(StageLifecycleTest, TheNextStepTakesTheWallsAndCloudsAwayEvenFromAnEmptyBoard) {
    PlayTwoStepStage(42);
    ASSERT_GT(StartAndOpen(), 0);
    // With no balls left, the walls and clouds can't be removed as a side effect of going through
    // the board.
    master->ClearAllBall();
    platform::Node& wall = scene.Root().AddChild("Wall");
    master->wallList.push_back(&wall);
    platform::Node& cloud = master->objCloud(scene.Root());
    master->cloudList.push_back(cloud.GetComponent<Ball>()->Handle());
    master->NextMission();
    EXPECT_TRUE(master->wallList.empty());
    EXPECT_TRUE(master->cloudList.empty());
    // Emptying the lists would leave the nodes in the scene, so their destruction is checked
    // separately.
    EXPECT_TRUE(wall.IsDestroyed());
    EXPECT_TRUE(cloud.IsDestroyed());
}

// The web cover, the breakable wall and the key box belong to the step and go back to the pool,
// while the rock moves on with the board.
TEST_F(StageLifecycleTest, TheNextStepRemovesTheStepsOwnPiecesAndKeepsTheRest) {
    PlayTwoStepStage(43);
    ASSERT_GT(StartAndOpen(), 0);
    Ball& webbed = Pop();
    webbed.InitBall(DataMaster::BallType::Blue, 90);
    webbed.isCoverWeb = true;
    Ball& wall = Pop();
    wall.InitBreakableWallBall(2, 0);
    Ball& keyBox = Pop();
    keyBox.InitColorKeyBoxBall(1);
    Ball& rock = Pop();
    rock.InitRock(1);
    // Handles are taken before the change because they turn false once a piece is returned; a
    // plain reference could not tell a returned piece from a live one.
    const BallHandle gone[] = {webbed.Handle(), wall.Handle(), keyBox.Handle()};
    const BallHandle kept = rock.Handle();
    master->NextMission();
    // One second gives the removal time to finish before the handles are read.
    StepFrames(60);
    for (const BallHandle& handle : gone) EXPECT_FALSE(handle) << "back in the pool";
    EXPECT_TRUE(kept);
}

// The boosters are cleared without effect or charge: the turns stay at 20 instead of 25, and the
// gold stays at 1000.
TEST_F(StageLifecycleTest, StageFiveUsesUpThePreStageBoostersItDoesNotApply) {
    PlayStage(5, Endless(Limit::Turn, 20, 30));
    player->AddGold(1000 - player->Gold());
    for (int slot = 0; slot < 3; ++slot) player->SetReadyItem(slot, true);
    // Its tutorial builds the board: no start sequence runs to apply them.
    master->StartGame();
    StepFrames(120);
    EXPECT_EQ(player->IsReadyItems(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(master->leftTurn, 20);
    EXPECT_EQ(player->Gold(), 1000);

    // The next stage has an ordinary start that would apply a ready booster, so 20 turns prove
    // that none was left over.
    PlayStage(6, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    EXPECT_EQ(master->leftTurn, 20) << "nothing carried into the next stage";
}

TEST_F(StageLifecycleTest, TheBackgroundShowsTheStepAndAOneStepStageStartsAtItsLast) {
    // firstTime is the normalized position in the animation, 0 for its beginning and 1 for its
    // end. A null second state marks a stage with no further step.
    struct Case {
        const char* name;
        int stage;
        bool twoSteps;
        const char* first;
        float firstTime;
        const char* second;
    };
    const Case cases[] = {
        {"one step: the last background at its end", 60, false, "Main_Bg2", 1.0f, nullptr},
        {"two steps: the first background, then the second", 61, true, "Main_Bg0", 0.0f, "Main_Bg1"},
        {"stage 2 goes straight to the last", 2, true, "Main_Bg0", 0.0f, "Main_Bg2"},
    };
    ASSERT_NE(master->aniMainBg, nullptr);
    ASSERT_NE(master->aniMainCam, nullptr);
    for (const Case& c : cases) {
        PlayStage(c.stage, Endless(Limit::Turn, 20, 30));
        // The second record must exist before StartGame, because the opening background depends on
        // whether another step follows.
        if (c.twoSteps) db->SetTestMissionInfo(c.stage, 1, Endless(Limit::Turn, 20, 30));
        master->StartGame();
        EXPECT_EQ(master->aniMainBg->CurrentStateName(), c.first) << c.name;
        EXPECT_EQ(master->aniMainBg->NormalizedTime(), c.firstTime) << c.name;
        EXPECT_EQ(master->aniMainCam->CurrentStateName(), "Main_Cam0") << c.name;
        if (c.second == nullptr) continue;
        // Called without waiting for input to open, since the background and camera change within
        // the call.
        master->NextMission();
        EXPECT_EQ(master->aniMainBg->CurrentStateName(), c.second) << c.name;
        EXPECT_EQ(master->aniMainCam->CurrentStateName(), "Main_Cam1") << c.name;
        EXPECT_TRUE(master->objGroundBrake->ActiveSelf()) << "the ground breaks while the board moves on";
        // The 90 frames match the first 1.5 seconds of a later step, after which the broken ground
        // must be hidden again.
        StepFrames(90);
        EXPECT_FALSE(master->objGroundBrake->ActiveSelf()) << c.name;
    }
}

// Each kind is decided on its own: with start counts {0, 0, 1} and goals {4, 2, 3}, the first two
// fall back to their whole goals and the third keeps its 1, giving {4, 2, 1}.
TEST_F(StageLifecycleTest, TheStartDropsAreTheStartCountOfEachCoverKindOrItsWholeGoal) {
    struct Case {
        const char* name;
        std::array<int, 3> startCounts;
        std::array<int, 3> goalCounts;
        std::array<int, 3> dropped;
    };
    const Case cases[] = {
        {"start counts as given", {2, 1, 1}, {5, 3, 2}, {2, 1, 1}},
        {"a start count of 0 lets the whole goal in", {0, 0, 1}, {4, 2, 3}, {4, 2, 1}},
        {"no drops of a kind, none dropped", {0, 0, 0}, {3, 0, 0}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        DBManager::StageInfo info = Endless(Limit::Turn, 20, 30);
        info.dropStart = c.startCounts[0];
        info.dropCoverStart = c.startCounts[1];
        info.dropCover2Start = c.startCounts[2];
        PlayStage(50, info);
        // Written after PlayStage so that preparing the stage can't overwrite them. The 1 only
        // says that a drop goal exists; the amounts come from the other counts.
        master->dropGoalCount = 1;
        master->dropGoalCountAll = c.goalCounts[0];
        master->dropCoverGoalCountAll = c.goalCounts[1];
        master->dropCover2GoalCountAll = c.goalCounts[2];
        EXPECT_EQ(master->StartDropCounts(), c.dropped) << c.name;
    }
    // The last case's goal of 3 is still set, so only the missing drop goal can bring the result
    // to zeros.
    master->dropGoalCount = 0;
    EXPECT_EQ(master->StartDropCounts(), (std::array<int, 3>{})) << "no drop goal, no drops";
}

TEST_F(StageLifecycleTest, TheLastStepsClearClosesPlayAndEndsGameMode) {
    PlayStage(44, Endless(Limit::Turn, 5, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // Five turns become four, which is inside the warning range, so the clear has a warning to
    // hide.
    master->FinishTurn();
    ASSERT_TRUE(master->isWarning);
    // Set by hand to stand for a pop in progress; the clear sequence has to wait until it is false
    // again.
    master->isDestroyPlaying = true;
    master->PlayStageClear();
    EXPECT_FALSE(master->isPlayable);
    EXPECT_FALSE(master->isWarning) << "the clear hides the warning before any wait";
    StepFrames(60);
    EXPECT_TRUE(master->IsGameMode) << "a running pop is never cut short";
    master->isDestroyPlaying = false;
    // The limit bonus and its bombs come first; the clear's bookkeeping ends game mode.
    EXPECT_GT(FramesUntil([this] { return !master->IsGameMode; }, 6 * framesPerSecond), 0);
    EXPECT_TRUE(master->isStageClear);
    // One full one-second cycle and a frame more, so the clock is sure to reach the check that
    // ends it.
    StepFrames(61);
    EXPECT_FALSE(master->IsRunning("TimeCounter")) << "the clock ends at the top of its next cycle";
}

TEST_F(StageLifecycleTest, TheGameOverWaitLetsABlastFinishAndClearsWhenItMetTheGoals) {
    PlayStage(45, Endless(Limit::Turn, 1, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // Set before the turn ends, so the blast is already running when the last turn is used up.
    master->isBombPlaying = true;
    master->FinishTurn();
    ASSERT_TRUE(master->isWaitGameOver);
    master->PlayWaitCheckGameOver();
    // Two seconds is well beyond the 70 frames in which a loss is otherwise settled, so the wait
    // must be held by the blast.
    StepFrames(120);
    EXPECT_TRUE(master->isWaitGameOver) << "still waiting for the blast";
    // The blast meets the last goal as it ends.
    master->isClearStarGoal = true;
    // The goal is marked as met before the blast ends, because the wait decides between clear and
    // loss once the blast is over.
    master->isBombPlaying = false;
    StepFrames(70);
    EXPECT_FALSE(master->isWaitGameOver);
    EXPECT_TRUE(master->isStageClear) << "cleared after all";
    EXPECT_EQ(master->retryCount, 0);
}

TEST_F(StageLifecycleTest, LosingWithAClearAllGoalOpenOffersNoContinue) {
    DBManager::StageInfo info = Endless(Limit::Turn, 1, 30);
    info.goalTypes = {Goal::ClearAllStar};
    // Each colour still has one to clear when the only turn is spent, so the loss must set
    // retryCount to -1 rather than leave the continue open.
    info.clearStarGoals = {1, 1, 1, 1, 1};
    PlayStage(46, info);
    ASSERT_GT(StartAndOpen(), 0);
    master->FinishTurn();
    StepFrames(70);
    EXPECT_FALSE(master->isWaitGameOver);
    EXPECT_EQ(master->retryCount, -1);
    EXPECT_FALSE(master->IsGameMode);
}

// Stage 47 has no stored star and takes over the 4 saved failures, which widen the combo window to
// 80. Stage 48 is given a star first, so it starts at 0 despite the same saved count. The total
// from before is cleared at the start.
TEST_F(StageLifecycleTest, TheStartReadsTheFailCountOnlyForAStageNeverCleared) {
    Prefs().SetInt(PreferenceKeys::FailCount.name, 4);
    PlayStage(47, Endless(Limit::Turn, 20, 30));
    master->totalFailCount = 3;
    master->StartGame();
    EXPECT_TRUE(master->IsNewStageClear);
    EXPECT_EQ(master->failCount, 4);
    EXPECT_EQ(master->totalFailCount, 0);
    EXPECT_EQ(master->comboTimeMax, 80) << "the window widens after four failures";

    Prefs().SetInt(PreferenceKeys::StageStarName(48), 1);
    PlayStage(48, Endless(Limit::Turn, 20, 30));
    master->StartGame();
    EXPECT_FALSE(master->IsNewStageClear);
    EXPECT_EQ(master->failCount, 0) << "the failures of another stage do not count";
}

// The failure counts must outlive a retry, since they set how wide the combo window becomes, while
// the score starts at 0 again.
TEST_F(StageLifecycleTest, RetryKeepsTheFailuresAndStartsTheScoreAgain) {
    PlayStage(48, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    master->failCount = 2;
    master->totalFailCount = 2;
    master->isBonusRetry = true;
    player->AddScore(500);
    master->Retry();
    EXPECT_EQ(player->Score(), 0);
    EXPECT_EQ(master->failCount, 2);
    EXPECT_EQ(master->totalFailCount, 2);
    EXPECT_TRUE(master->isBonusRetry) << "the start sequence uses it up";
    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 400), 0);
    EXPECT_FALSE(master->isBonusRetry);
}

// The bomb is looked for as soon as game mode begins. The second retry must find none, which also
// shows that the first one's bomb did not stay on the board.
TEST_F(StageLifecycleTest, ABonusRetryTurnsOnePlainBallIntoABombJustBeforeInputOpens) {
    PlayStage(54, Endless(Limit::Turn, 20, 40));
    master->isBonusRetry = true;
    master->Retry();
    const auto bombs = [this] {
        return std::ranges::count_if(master->ballList, [](const BallHandle& handle) {
            // The handle is tested before use because a list entry may no longer lead to a ball.
            return handle && handle.Get()->BallType() == DataMaster::BallType::Bomb;
        });
    };
    ASSERT_GT(FramesUntil([this] { return master->IsGameMode; }, 400), 0);
    EXPECT_EQ(bombs(), 1);
    EXPECT_FALSE(master->isBonusRetry);
    master->Retry();
    ASSERT_GT(FramesUntil([this] { return master->IsGameMode; }, 400), 0);
    EXPECT_EQ(bombs(), 0) << "the bonus was for one start only";
}

TEST_F(StageLifecycleTest, TheTeardownGivesLiveEffectsBackAndDropsSpentOnes) {
    PlayStage(55, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    ASSERT_NE(master->bombXLPool, nullptr);
    // Measured before the two effects are taken, so it is the size the pool must return to.
    const std::size_t waiting = master->bombXLPool->stackPool.size();
    platform::Node* live = master->TakeBombXLEffect();
    platform::Node* spent = master->TakeBombXLEffect();
    ASSERT_NE(live, nullptr);
    ASSERT_NE(spent, nullptr);
    // Its entry stays in the effect list. A teardown that pushed it again would leave the pool one
    // larger than before, with the same node in it twice.
    master->bombXLPool->Push(spent);  // its own sequence gave it back already
    ASSERT_EQ(master->bombXLEffectList.size(), 2u);
    master->ClearAllBombEffect();
    EXPECT_TRUE(master->bombXLEffectList.empty());
    EXPECT_EQ(master->bombXLPool->stackPool.size(), waiting) << "each effect back once";
    EXPECT_FALSE(live->ActiveSelf());
}

TEST_F(StageLifecycleTest, ABoardEntryWhosePieceIsGoneShowsTheErrorNoticeAndTheTeardownGoesOn) {
    PlayStage(56, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    platform::Node& notice = scene.Root().AddChild("ErrorWall");
    notice.SetActive(false);
    player->objErrorWall = &notice;
    Ball& gone = Pop();
    // The handle has to be taken before the ball is returned, so that it goes stale and does not
    // start out empty.
    const BallHandle stale = gone.Handle();
    master->ReturnBall(&gone);
    // The stale entry goes first and the empty one last, so the teardown must get past a bad entry
    // to reach the live balls and then end on another.
    master->ballList.insert(master->ballList.begin(), stale);
    master->ballList.push_back(BallHandle());
    platform::LogCapture log;
    master->ClearAllBall();
    EXPECT_TRUE(master->ballList.empty());
    EXPECT_TRUE(notice.ActiveSelf());
    // A full pool shows that the live balls came back and that the one returned earlier was not
    // pushed a second time.
    EXPECT_EQ(master->ballPool->stackPool.size(), static_cast<std::size_t>(DataMaster::ballPoolCount));
    EXPECT_EQ(std::ranges::count_if(log.Lines(), [](const std::string& l) { return l.find("gone") != std::string::npos; }),
              1);
}

// Checked right after input opens, before a second has been taken: 20 + 5 = 25 turns and 30 + 15 =
// 45 seconds.
TEST_F(StageLifecycleTest, TheExtraLimitRewardAddsFiveTurnsOrFifteenSeconds) {
    PlayStage(56, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    master->AddGameLimiter();
    EXPECT_EQ(master->leftTurn, 25);
    PlayStage(58, Endless(Limit::Time, 30, 30));
    ASSERT_GT(StartAndOpen(), 0);
    master->AddGameLimiter();
    EXPECT_EQ(master->leftTime, 45);
}

TEST_F(StageLifecycleTest, PauseStopsPlayOnlyWhilePlayingAndResumeReopensIt) {
    PlayStage(53, Endless(Limit::Turn, 20, 30));
    master->StartGame();
    master->OnClickedPauseButton();
    EXPECT_FALSE(UIManager::GetInstance()->IsActivedPausePopup()) << "no pause while input is closed";

    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 400), 0);
    master->OnClickedPauseButton();
    EXPECT_FALSE(master->isPlayable);
    EXPECT_TRUE(UIManager::GetInstance()->IsActivedPausePopup());
    master->OnClickedResumeButton();
    EXPECT_TRUE(master->isPlayable);
    EXPECT_FALSE(UIManager::GetInstance()->IsActivedPausePopup());

    // Set by hand because a real clear also closes input, which would block the pause by itself
    // and hide the check on this flag.
    master->isStageClear = true;
    master->OnClickedPauseButton();
    EXPECT_TRUE(master->isPlayable) << "the pause button does nothing once the step is cleared";
}

TEST_F(StageLifecycleTest, TheApplicationGoingAwayPausesPlayAndComingBackLeavesThePopup) {
    PlayStage(52, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    platform::Node& blocker = scene.Root().AddChild("TouchBlock");
    // The master is given this node in place of its own, so the test can see it being switched off
    // when the application goes away.
    master->objTouchBlockBlackFrame = &blocker;
    scene.ReportApplicationPause(true);
    EXPECT_FALSE(master->isPlayable);
    EXPECT_FALSE(blocker.ActiveSelf());
    EXPECT_TRUE(UIManager::GetInstance()->IsActivedPausePopup());
    scene.ReportApplicationPause(false);
    EXPECT_FALSE(master->isPlayable) << "the pause popup stays until its resume button";
}

TEST_F(StageLifecycleTest, LeavingDuringTheStartStopsItAndLeavesAnEmptyBoard) {
    PlayStage(53, Endless(Limit::Turn, 20, 60));
    master->StartGame();
    // Ten frames fall inside the opening, so balls are already on the board while the start
    // sequence still has work to do.
    StepFrames(10);
    ASSERT_FALSE(master->ballList.empty());
    master->EndStage();
    EXPECT_TRUE(master->ballList.empty());
    EXPECT_FALSE(player->IsGaming());
    EXPECT_TRUE(player->IsBackKeyBlock());
    // Five seconds is longer than the whole opening of about three, so any sequence still alive
    // would have refilled the board or opened input by now.
    StepFrames(300);
    EXPECT_TRUE(master->ballList.empty()) << "the board build was stopped too";
    EXPECT_FALSE(master->isPlayable);
    EXPECT_EQ(master->ballPool->stackPool.size(), static_cast<std::size_t>(DataMaster::ballPoolCount));
}

}  // namespace
