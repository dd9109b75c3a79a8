/*
 * Checks what runs on a timer during a stage: the once-a-second clock with its time limit, idle
 * countdown and time bombs, the score display that catches up with the real score, and the combo
 * window. A test plays a stage whose goal cannot be met, calls StartAndOpen, and only then counts,
 * because the expected values are measured from the frame on which input opens. Time passes only
 * through stepped frames, sixty to a second, so a value can be pinned to an exact frame. Where a
 * clock has a phase of its own, the tests allow for the cycle already under way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/FlowFixture.h"
#include "hud/UIManager.h"

namespace {

class ClocksTest : public FlowFixture {
protected:
    // The idle-hint countdown after each of the next `ticks` ticks of the game clock, which ticks
    // once a second from the moment input opens.
    std::vector<int> CountdownPerTick(int ticks) {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            // The step comes before the sample, so the first entry is the value after one tick,
            // not the starting value. The callers check the starting value on their own.
            StepFrames(framesPerSecond);
            seen.push_back(master->autoFindTime);
        }
        return seen;
    }
};

TEST_F(ClocksTest, TheIdleHintCountsDownOnceASecondFromItsStageStart) {
    // The countdown passes 5 (the no-move check) and 3 (the hint): on stage 12 at the third and
    // fifth tick, on stage 10 a tick sooner; below 0 it stays, re-checking the hint.
    PlayStage(12, Endless(Limit::Turn, 30, 20));
    ASSERT_GT(StartAndOpen(), 0);
    EXPECT_EQ(master->autoFindTime, 7);
    // Eight ticks take 7 down to -1; the ninth proves that it does not go on to -2.
    EXPECT_EQ(CountdownPerTick(9), (std::vector<int>{6, 5, 4, 3, 2, 1, 0, -1, -1}));

    PlayStage(10, Endless(Limit::Turn, 30, 20));
    ASSERT_GT(StartAndOpen(), 0);
    EXPECT_EQ(master->autoFindTime, 6);
    EXPECT_EQ(CountdownPerTick(7), (std::vector<int>{5, 4, 3, 2, 1, 0, -1}));
}

TEST_F(ClocksTest, AClosedBoardOnlyIdlesAndATouchRestartsTheCountdown) {
    PlayStage(12, Endless(Limit::Time, 60, 20));
    ASSERT_GT(StartAndOpen(), 0);
    // Two ticks: the limit goes from 60 to 58 and the countdown from 7 to 5.
    StepFrames(2 * framesPerSecond);
    EXPECT_EQ(master->leftTime, 58);
    EXPECT_EQ(master->autoFindTime, 5);

    // The cycle under way when the pause comes still ticks; then the clock only idles.
    master->Pause();
    StepFrames(framesPerSecond);
    EXPECT_EQ(master->leftTime, 57);
    EXPECT_EQ(master->autoFindTime, 4);
    StepFrames(5 * framesPerSecond);
    EXPECT_EQ(master->leftTime, 57) << "no second is counted while paused";
    EXPECT_EQ(master->autoFindTime, 4);

    master->Resume();
    master->ResetFindMatchWaitTime(false);
    EXPECT_EQ(master->autoFindTime, 7);
    // These two seconds hold just one tick, so the limit goes from 57 to 56 and the restarted
    // countdown from 7 to 6.
    StepFrames(2 * framesPerSecond);
    EXPECT_EQ(master->leftTime, 56) << "the idle second ends first, then a tick follows";
    EXPECT_EQ(master->autoFindTime, 6);
}

TEST_F(ClocksTest, TheScoreShownCatchesUpInItsStepsEveryCycle) {
    struct Gap {
        int gap;
        int step;
    };
    // The gaps sit on both sides of each bound, and a bound itself belongs to the smaller step:
    // 2049 moves by 1024, 2048 by 512. No step here is larger than its gap, so the display cannot
    // overshoot the score.
    for (const Gap g : {Gap{5000, 1024}, Gap{2049, 1024}, Gap{2048, 512}, Gap{1025, 512}, Gap{1024, 256},
                        Gap{513, 256}, Gap{512, 64}, Gap{129, 64}, Gap{128, 16}, Gap{33, 16}, Gap{32, 4},
                        Gap{9, 4}, Gap{8, 2}, Gap{5, 2}, Gap{4, 1}, Gap{1, 1}, Gap{0, 0}}) {
        EXPECT_EQ(GameMaster::ScoreStep(g.gap), g.step) << "gap " << g.gap;
    }

    PlayStage(13, Endless(Limit::Turn, 30, 20));
    ASSERT_GT(StartAndOpen(), 0);
    UIManager& ui = *UIManager::GetInstance();
    player->AddScore(300);
    std::vector<int> shown;
    int frames = 0;
    // The cap of 200 frames makes a stalled display fail the checks below instead of looping
    // forever.
    while (ui.UiScore() < 300 && frames < 200) {
        scene.AdvanceFrame();
        ++frames;
        // Only changes are recorded. The first comparison is with 0, so the display's starting
        // value does not enter the list.
        if (ui.UiScore() != (shown.empty() ? 0 : shown.back())) shown.push_back(ui.UiScore());
    }
    // Three steps of 64, five of 16, five of 4, two of 2 and four of 1.
    const std::vector<int> expected = {64,  128, 192, 208, 224, 240, 256, 272, 276, 280,
                                       284, 288, 292, 294, 296, 297, 298, 299, 300};
    EXPECT_EQ(shown, expected);
    // A cycle waits 0.04 s, which ends on the third frame: 19 cycles span 18 waits.
    EXPECT_LE(frames, 18 * 3 + 3);
    EXPECT_GE(frames, 18 * 3);

    player->MinusScore(100);
    StepFrames(3);
    EXPECT_EQ(ui.UiScore(), 200) << "a lower score is shown at once";
}

TEST_F(ClocksTest, ARestartedClockRunsOnceNeverTwice) {
    // A guided tutorial starts both clocks again after the start sequence has.
    PlayStage(14, Endless(Limit::Time, 60, 20));
    ASSERT_GT(StartAndOpen(), 0);
    master->TimeCounter();
    master->ScoreCounter();
    StepFrames(5 * framesPerSecond);
    // Two clocks running side by side would have taken ten seconds off and left 50.
    EXPECT_EQ(master->leftTime, 55);

    UIManager& ui = *UIManager::GetInstance();
    player->AddScore(64);
    StepFrames(1);
    EXPECT_EQ(ui.UiScore(), 0) << "between two cycles of the one display";
    StepFrames(3);
    // A gap of 64 moves in steps of 16, and four frames have room for one cycle of a single
    // display.
    EXPECT_EQ(ui.UiScore(), 16);
}

TEST_F(ClocksTest, ATimeStageRunsOutWarnsAndEndsThroughTheGameOverWait) {
    PlayStage(15, Endless(Limit::Time, 12, 20));
    ASSERT_GT(StartAndOpen(), 0);
    StepFrames(framesPerSecond);
    EXPECT_EQ(master->leftTime, 11);
    EXPECT_FALSE(master->isWarning);
    StepFrames(framesPerSecond);
    EXPECT_EQ(master->leftTime, 10);
    EXPECT_TRUE(master->isWarning) << "ten seconds left";

    // Ten more ticks use up the limit. The loss is not final yet: game mode stays on during the
    // game over wait.
    StepFrames(10 * framesPerSecond);
    EXPECT_EQ(master->leftTime, 0);
    EXPECT_TRUE(master->isWaitGameOver);
    EXPECT_TRUE(master->IsGameMode);
    EXPECT_EQ(master->retryCount, 0) << "a continue is still offered";

    StepFrames(framesPerSecond + 1);
    EXPECT_FALSE(master->isWaitGameOver);
    EXPECT_FALSE(master->IsGameMode);
    EXPECT_FALSE(master->isPlayable);
    EXPECT_FALSE(master->isWarning);
    EXPECT_FALSE(master->IsRunning("TimeCounter"));
    EXPECT_FALSE(master->IsRunning("ScoreCounter"));
}

TEST_F(ClocksTest, ATimeBombAtZeroOnATickLosesTheTimeStageWithNoContinue) {
    PlayStage(17, Endless(Limit::Time, 60, 20));
    ASSERT_GT(StartAndOpen(), 0);
    Ball& bomb = Pop();
    bomb.InitUFO(0, 1, 0);
    // The bomb starts at 2, so the first tick leaves 1 and the second sets it off.
    bomb.InitTimeBombBall(0, 2);
    master->tBombList.push_back(bomb.Handle());

    StepFrames(framesPerSecond);
    EXPECT_EQ(bomb.timeCount, 1);
    EXPECT_FALSE(master->isWaitGameOver);
    StepFrames(framesPerSecond);
    EXPECT_TRUE(bomb.IsDead());
    EXPECT_TRUE(master->tBombList.empty());
    // Here the count is -1, where a limit that ran out leaves it at 0 and still offers a continue.
    EXPECT_EQ(master->retryCount, -1);
    EXPECT_TRUE(master->isWaitGameOver);
    EXPECT_EQ(master->leftTime, 58);
}

TEST_F(ClocksTest, TheComboWindowOfATimeStageRunsItsTicksAndFreezesWhilePaused) {
    PlayStage(18, Endless(Limit::Time, 90, 60));
    ASSERT_GT(StartAndOpen(), 0);
    ASSERT_TRUE(master->isComboMode);
    ASSERT_EQ(master->comboTimeMax, 60);
    ASSERT_FALSE(SelectLink(2).empty());
    // SelectLink has left its link in checkList, which is what this call works on.
    master->MatchCheck();
    StepFrames(1);
    EXPECT_EQ(master->comboCount, 1);
    EXPECT_EQ(master->comboCountTemp, 1);
    EXPECT_EQ(master->comboTimeCounter, 60);

    // Sixty ticks of 0.05 s, three frames each; a pause of a second in the middle adds its frames.
    StepFrames(90);
    EXPECT_EQ(master->comboTimeCounter, 30);
    master->Pause();
    StepFrames(framesPerSecond);
    EXPECT_EQ(master->comboTimeCounter, 30);
    master->Resume();
    // Twenty-nine ticks pass here, which leaves one, so the combo is seen alive just before the
    // window closes and gone three frames later.
    StepFrames(86);
    EXPECT_EQ(master->comboTimeCounter, 1);
    EXPECT_EQ(master->comboCount, 1);
    StepFrames(3);
    EXPECT_EQ(master->comboTimeCounter, 0);
    EXPECT_EQ(master->comboCount, 0) << "the window is over";
    EXPECT_EQ(master->comboCountTemp, 1) << "the best combo stays";
}

TEST_F(ClocksTest, AfterAContinueTheEndedWindowKeepsTheBestCombo) {
    PlayStage(19, Endless(Limit::Time, 90, 60));
    ASSERT_GT(StartAndOpen(), 0);
    master->retryCount = 1;
    master->comboCountTemp = 4;
    master->comboTimeCounter = 2;
    master->StartSequence(master->ComboCounter(), "ComboCounter");
    EXPECT_EQ(master->comboCount, 1);
    // Two ticks take six frames, and the seventh lets the window end. With a retry counted, the
    // combo then takes the best value, 4, instead of falling to 0.
    StepFrames(7);
    EXPECT_EQ(master->comboCount, 4);
}

TEST_F(ClocksTest, ATurnStageHasNoComboWindow) {
    PlayStage(20, Endless(Limit::Turn, 20, 60));
    ASSERT_GT(StartAndOpen(), 0);
    ASSERT_FALSE(master->isComboMode);
    ASSERT_FALSE(SelectLink(2).empty());
    master->MatchCheck();
    StepFrames(1);
    EXPECT_EQ(master->comboCount, 0);
    EXPECT_FALSE(master->IsRunning("ComboCounter"));
    // The spent turn proves that the match went through, so the missing combo is not due to a
    // failed match.
    EXPECT_EQ(master->leftTurn, 19);
}

}  // namespace
