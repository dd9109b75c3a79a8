/*
 * Plays whole stages in frames and checks how they end: cleared, failed, continued, or moved on to
 * the next stage. A test stages a board with PlayStage, opens it with StartAndOpen, then writes
 * straight into master's fields to set up the ending before it sets that ending off. Frames are
 * stepped until a flag such as IsGameMode changes, and the score, gold, stored preferences and
 * popups are read afterwards. The player and the preferences carry over from one stage to the next
 * inside a test, so rewards are mostly measured as differences from a value read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PreferenceKeys.h"
#include "flow/FlowFixture.h"
#include "hud/UIManager.h"
#include "lobby/GameProgress.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "scene/LobbySetup.h"

namespace {

using Bomb = DataMaster::BombType;
using Item = DataMaster::ItemType;

class StageResultsTest : public FlowFixture {
protected:
    // GoogleTest builds a new fixture object for every test, so the lobby is laid into the scene
    // before the test body runs.
    StageResultsTest() { BuildLobby(scene); }

    platform::Preferences& Prefs() { return scene.Prefs(); }
    // The default of 0 makes a stage with no stored star read the same as one stored as 0.
    int StageStar(int stage) { return Prefs().GetInt(PreferenceKeys::StageStarName(stage), 0); }
    int FailCountPref() { return Prefs().GetInt(PreferenceKeys::FailCount.name, 0); }

    // Live line bombs on the board: the limit bonus makes nothing else.
    int LineBombs() const {
        // A handle may no longer lead to a piece, so null is ruled out before anything is read.
        // Dead pieces still in the list are left out, which lets the count fall to 0 once the
        // bombs have gone off.
        return static_cast<int>(std::ranges::count_if(master->ballList, [](const BallHandle& handle) {
            const Ball* piece = handle.Get();
            return piece != nullptr && !piece->IsDead() && piece->BallType() == DataMaster::BallType::Bomb &&
                   (piece->BombType() == Bomb::BombMHor || piece->BombType() == Bomb::BombMVer);
        }));
    }

    // What a clear pays and places, watched frame by frame until the clear's bookkeeping is done.
    struct ClearWatch {
        // -1 means that no score change has been seen yet. WatchClear also uses it as its latch,
        // so a clear that pays nothing leaves both bonus fields negative.
        int bonusScore = -1;
        float bonusAt = -1.0f;
        // The highest number standing in one frame, not the total placed over the clear.
        int mostLineBombs = 0;
        int frames = -1;
    };
    // The clear is started here, so the stage must be open and its limit set beforehand. The
    // predicate does the measuring as well as the waiting: it samples score and bombs on its way
    // to testing IsGameMode.
    ClearWatch WatchClear() {
        ClearWatch watch;
        const int scoreBefore = player->Score();
        const float start = scene.GetClock().Time();
        master->PlayStageClear();
        watch.frames = FramesUntil([&] {
            // Latches the first change of score alone. Points that arrive later, while the clear
            // plays on, do not overwrite the bonus or its time.
            if (watch.bonusScore < 0 && player->Score() != scoreBefore) {
                watch.bonusScore = player->Score() - scoreBefore;
                watch.bonusAt = scene.GetClock().Time() - start;
            }
            watch.mostLineBombs = std::max(watch.mostLineBombs, LineBombs());
            // Play mode is the last thing looked at, so the frame that ends the wait is sampled
            // too. The wait gives up after 15 seconds' worth of frames.
            return !master->IsGameMode;
        }, 15 * framesPerSecond);
        return watch;
    }

    // Runs the limit out and steps through the game-over wait.
    void RunOutOfTurns() {
        // One turn is left and FinishTurn uses it up, whatever limit the stage began with.
        master->leftTurn = 1;
        master->FinishTurn();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run after it.
        ASSERT_GT(FramesUntil([this] { return !master->IsGameMode; }, 5 * framesPerSecond), 0);
        // Two more frames pass after play mode ends before the callers look at the popups.
        StepFrames(2);
    }

    // A time bomb on the board about to go off.
    Ball& TimeBomb(int countdown) {
        // The piece is turned into a time bomb by hand and its handle is added to tBombList here.
        // The reference goes back to the test so that it can read timeCount after the turn.
        Ball& bomb = Pop();
        bomb.InitUFO(0, 1, 0);
        bomb.InitTimeBombBall(0, countdown);
        master->tBombList.push_back(bomb.Handle());
        return bomb;
    }

    // Seconds per frame at 60 frames a second, used as the tolerance for times: two frames are
    // about 0.033 s.
    static constexpr float frame = 1.0f / 60.0f;
};

// Needs no fixture, because the count comes from a static function of the limit's type and what is
// left.
TEST(LimitBonusTest, WhatIsLeftScalesToLineBombsThreeAPieceAtMostFour) {
    struct Case {
        DataMaster::LimitType type;
        int turns;
        int seconds;
        int bombs;
    };
    using Limit = DataMaster::LimitType;
    // The rows pin the edges. Two turns give no bomb and four give one; seven seconds give none
    // and nine give one. 23 and 999 turns both stop at four, and zero or a negative rest gives
    // none. A Time limit with 30 turns and 0 seconds gives none, so the turns do not count for it,
    // and End gives none whatever is left.
    const Case cases[] = {
        {Limit::Turn, 10, 0, 2},  {Limit::Time, 0, 30, 3}, {Limit::Turn, 4, 0, 1},  {Limit::Turn, 0, 0, 0},
        {Limit::Turn, 1, 0, 0},   {Limit::Turn, 2, 0, 0},  {Limit::Turn, 5, 0, 1},  {Limit::Time, 0, 7, 0},
        {Limit::Time, 0, 9, 1},   {Limit::Turn, 23, 0, 4}, {Limit::Turn, 999, 0, 4}, {Limit::Turn, -4, 0, 0},
        {Limit::Time, 30, 0, 0},  {Limit::End, 30, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameMaster::LimitBonusBombCount(c.type, c.turns, c.seconds), c.bombs)
            << "turns " << c.turns << ", seconds " << c.seconds;
    }
}

TEST_F(StageResultsTest, TheLimitLeftIsPaidAsScoreAndLineBombsThatGoOffBeforeTheClear) {
    struct Case {
        const char* name;
        Limit limitType;
        int left;
        int bonusScore;
        int bombs;
    };
    // In these rows the score is 200 for every line bomb: 2 bombs for 400, 3 for 600, 1 for 200.
    const Case cases[] = {
        {"10 turns", Limit::Turn, 10, 400, 2},
        {"30 seconds", Limit::Time, 30, 600, 3},
        {"4 turns", Limit::Turn, 4, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Endless takes the limit's type, its amount and the number of pieces. The amount of 40 is
        // replaced once the stage is open, so the bonus is worked out from what is left and not
        // from the stage's full limit.
        PlayStage(30, Endless(c.limitType, 40, 40));
        ASSERT_GT(StartAndOpen(), 0);
        (c.limitType == Limit::Turn ? master->leftTurn : master->leftTime) = c.left;
        const ClearWatch watch = WatchClear();
        ASSERT_GT(watch.frames, 0);
        EXPECT_EQ(watch.bonusScore, c.bonusScore);
        // 0.2 s, the dimming 0.5 s, the clear character 0.25 s and the bonus shown 1.25 s.
        EXPECT_NEAR(watch.bonusAt, 2.2f, 2.0f * frame);
        // The peak matches the full count only if the bombs all stand on the board together before
        // the first one goes off.
        EXPECT_EQ(watch.mostLineBombs, c.bombs);
        EXPECT_EQ(LineBombs(), 0) << "every bomb went off before the clear was recorded";
        EXPECT_TRUE(ui->IsActivedClearPopup());
        // The countdown only shows; the limit stays (a clock tick already under way may take a second).
        const int left = c.limitType == Limit::Turn ? master->leftTurn : master->leftTime;
        EXPECT_LE(left, c.left);
        EXPECT_GE(left, c.left - (c.limitType == Limit::Time ? 1 : 0));
    }
}

TEST_F(StageResultsTest, ABoardClearedOfItsColoursEarnsItsBonusAndIsRefilledBeforeTheBombs) {
    DBManager::StageInfo info = Endless(Limit::Turn, 40, 40);
    // With this goal the board opens with isEnableRebornBall false, so popped pieces are not
    // replaced during play. The second half needs that to see the refill switched on by the clear.
    info.goalTypes = {Goal::ClearAllStar};
    info.clearStarGoals = {1, 0, 0, 0, 0};
    PlayStage(32, info);
    ASSERT_GT(StartAndOpen(), 0);
    ASSERT_FALSE(master->isEnableRebornBall);

    // Nothing left: the all-clear bonus alone.
    master->leftTurn = 0;
    const ClearWatch bare = WatchClear();
    EXPECT_EQ(bare.bonusScore, 2500);
    EXPECT_EQ(bare.mostLineBombs, 0);

    // Turns left on a board that lost pieces: it is topped up to its count first.
    PlayStage(32, info);
    ASSERT_GT(StartAndOpen(), 0);
    // The last handle is read afresh on each pass, as the list gets shorter with every piece
    // returned. Twelve off a board of 40 leave 28.
    for (int i = 0; i < 12; ++i) master->ReturnBall(master->ballList.back().Get());
    master->leftTurn = 10;
    master->PlayStageClear();
    // Stops on the first frame that shows a bomb. At that moment the list must hold 28 pieces, the
    // 12 refilled and 1 bomb, which makes 41; the second bomb that 10 turns earn is not there yet.
    ASSERT_GT(FramesUntil([this] { return LineBombs() > 0; }, 4 * framesPerSecond), 0);
    EXPECT_TRUE(master->isEnableRebornBall);
    EXPECT_EQ(master->ballList.size(), 40u + 1u) << "the board's 40 and the first bonus bomb";
}

TEST_F(StageResultsTest, AThinBoardIsPaidForItsBonusBombsButTakesNone) {
    // Six pieces instead of the usual 30 or 40. Ten turns still pay the 400 of two bombs, though
    // no line bomb is placed.
    PlayStage(32, Endless(Limit::Turn, 40, 6));
    ASSERT_GT(StartAndOpen(), 0);
    master->leftTurn = 10;
    const int scoreBefore = player->Score();
    master->PlayStageClear();
    ASSERT_GT(FramesUntil([&] { return player->Score() != scoreBefore; }, 4 * framesPerSecond), 0);
    EXPECT_EQ(player->Score() - scoreBefore, 400);
    // Counting starts at the frame in which the score moved, so 30 frames are half a second after
    // the payment.
    const int frames = FramesUntil([this] { return master->IsRunning("ClearAllBombPlay"); }, framesPerSecond);
    EXPECT_NEAR(frames, 30, 1) << "the end of play follows half a second later";
    EXPECT_EQ(LineBombs(), 0);
}

TEST_F(StageResultsTest, TheGameOverWaitThatFindsTheGoalsMetEndsInTheClearNotTheFail) {
    // Starts from 2 so that the 0 at the end proves a reset; an unset preference would read 0 as
    // well.
    Prefs().SetInt(PreferenceKeys::FailCount.name, 2);
    PlayStage(33, Endless(Limit::Turn, 1, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // A blast in progress holds the game-over wait open. After 90 frames, a second and a half, the
    // turn limit is used up but the fail has still not been declared.
    master->isBombPlaying = true;
    master->FinishTurn();
    StepFrames(90);
    ASSERT_TRUE(master->isWaitGameOver);
    // Both flags change between two frames, so the wait's next look finds the goal met and the
    // blast over at the same time.
    master->isClearStarGoal = true;
    master->isBombPlaying = false;
    ASSERT_GT(FramesUntil([this] { return !master->IsGameMode; }, 10 * framesPerSecond), 0);
    EXPECT_TRUE(ui->IsActivedClearPopup());
    EXPECT_FALSE(ui->IsActivedContinuePopup());
    EXPECT_EQ(StageStar(33), 1);
    EXPECT_EQ(FailCountPref(), 0) << "a clear, not a fail";
}

TEST_F(StageResultsTest, TheLinkThatClearsTheStageWinsOverATimeBombGoingOffOnTheSameTurn) {
    PlayStage(34, Endless(Limit::Turn, 20, 40));
    ASSERT_GT(StartAndOpen(), 0);
    const std::vector<BallHandle> link = SelectLink(3);
    ASSERT_FALSE(link.empty());
    // The link meets the last goal as it pops.
    const auto colour = static_cast<std::size_t>(ToInt(link.front().Get()->BallType()));
    master->starGoalCounts = {};
    master->starGoalCountsMax = {};
    master->starGoalCounts[colour] = master->starGoalCountsMax[colour] = static_cast<int>(link.size());
    // A countdown of 1 would run out on this very turn if the turn were counted.
    Ball& bomb = TimeBomb(1);
    const int gold = player->Gold();
    const int stars = player->StarRewardCount();

    // No frame is stepped before the next three checks: the clear must be decided inside
    // MatchCheck itself.
    master->MatchCheck();
    EXPECT_TRUE(master->isStageClear);
    EXPECT_EQ(bomb.timeCount, 1) << "the clearing turn is not counted down";
    EXPECT_FALSE(master->isWaitGameOver);
    ASSERT_GT(FramesUntil([this] { return !master->IsGameMode; }, 15 * framesPerSecond), 0);
    // Two more seconds give a late fail time to show itself before the popups and the rewards are
    // checked.
    StepFrames(2 * framesPerSecond);
    EXPECT_EQ(master->retryCount, 0);
    EXPECT_TRUE(ui->IsActivedClearPopup());
    EXPECT_FALSE(ui->IsActivedGameOverPopup());
    EXPECT_FALSE(ui->IsActivedContinuePopup());
    EXPECT_EQ(player->Gold() - gold, 10) << "the clear ran once";
    EXPECT_EQ(player->StarRewardCount() - stars, 1);
    EXPECT_EQ(FailCountPref(), 0);
}

TEST_F(StageResultsTest, APauseThatTheClearOvertookLeavesTheBoardShutUntilTheClearIsDone) {
    PlayStage(35, Endless(Limit::Turn, 1, 30));
    ASSERT_GT(StartAndOpen(), 0);
    master->isBombPlaying = true;
    master->FinishTurn();
    // Paused in the game-over wait, while the last blast runs.
    master->OnClickedPauseButton();
    ASSERT_TRUE(ui->IsActivedPausePopup());
    master->isClearStarGoal = true;
    master->isBombPlaying = false;
    // Frames keep running behind the pause popup, so the wait can still turn into a clear while
    // the game is paused.
    ASSERT_GT(FramesUntil([this] { return master->isStageClear; }, 3 * framesPerSecond), 0);

    master->OnClickedResumeButton();
    EXPECT_FALSE(ui->IsActivedPausePopup());
    EXPECT_FALSE(master->isPlayable) << "the resume does not reopen a clearing board";
    master->OnClickedPauseButton();
    EXPECT_FALSE(ui->IsActivedPausePopup()) << "no pause during the clear";
    // Read with the clear already under way. The 10 gold found later therefore comes at the end of
    // the clear, not when isStageClear is set.
    const int gold = player->Gold();
    ASSERT_GT(FramesUntil([this] { return !master->IsGameMode; }, 10 * framesPerSecond), 0);
    EXPECT_FALSE(master->isPlayable);
    EXPECT_TRUE(ui->IsActivedClearPopup());
    EXPECT_EQ(player->Gold() - gold, 10);
    EXPECT_EQ(StageStar(35), 1);
}

TEST_F(StageResultsTest, AFirstClearStoresTheStarTenGoldAndAStarForTheBoxAndAReplayOnlyTheFailReset) {
    Prefs().SetInt(PreferenceKeys::FailCount.name, 3);
    Prefs().SetInt(PreferenceKeys::TotalRescueStar.name, 100);
    PlayStage(37, Endless(Limit::Turn, 0, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // Rescue stars gathered in this stage, added to the stored total by the clear: 100 + 7 = 107.
    master->rescueStarCount = 7;
    int gold = player->Gold();
    int stars = player->StarRewardCount();
    WatchClear();
    EXPECT_EQ(StageStar(37), 1);
    EXPECT_EQ(GameProgress::GetInstance()->GetData(37), 1);
    EXPECT_EQ(player->Gold() - gold, 10);
    EXPECT_EQ(player->StarRewardCount() - stars, 1);
    EXPECT_EQ(ui->textGetFeverCoin->text, "+10");
    EXPECT_EQ(FailCountPref(), 0);
    EXPECT_EQ(master->failCount, 0);
    EXPECT_EQ(Prefs().GetInt(PreferenceKeys::TotalRescueStar.name, 0), 107);

    // A retry from the clear popup keeps the start's "never cleared", yet pays nothing again.
    Prefs().SetInt(PreferenceKeys::FailCount.name, 2);
    master->OnClickedRetryButton();
    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 10 * framesPerSecond), 0);
    // The flag is still true here although nothing more is paid, so the reward cannot hang on this
    // flag alone.
    ASSERT_TRUE(master->IsNewStageClear);
    gold = player->Gold();
    stars = player->StarRewardCount();
    WatchClear();
    EXPECT_EQ(player->Gold(), gold);
    EXPECT_EQ(player->StarRewardCount(), stars);
    EXPECT_EQ(ui->textGetFeverCoin->text, "+0");
    EXPECT_EQ(StageStar(37), 1);
    EXPECT_EQ(FailCountPref(), 0) << "every clear resets the fail count";

    // A replay from the lobby: the same.
    ASSERT_GT(StartAndOpen(), 0);
    EXPECT_FALSE(master->IsNewStageClear);
    WatchClear();
    EXPECT_EQ(player->Gold(), gold);
    EXPECT_EQ(ui->textGetFeverCoin->text, "+0");
}

TEST_F(StageResultsTest, StageOnesFirstClearGivesTheWelcomeGiftHalfASecondAfterThePopupAndOnlyOnce) {
    PlayStage(1, Endless(Limit::Turn, 0, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // Taken before the first clear and used again after the second, so a gift given twice would
    // show as a larger difference.
    const int hammers = player->Item1Count();
    const int palettes = player->Item3Count();
    const int crossBombs = player->Item5Count();
    WatchClear();
    EXPECT_EQ(player->Item1Count() - hammers, 1);
    EXPECT_EQ(player->Item3Count() - palettes, 2);
    EXPECT_EQ(player->Item5Count() - crossBombs, 2);
    EXPECT_FALSE(ui->objWelcomePopUp->ActiveSelf());
    // Half a second is 30 frames. The popup is still hidden after 29 and must be up after 31, one
    // frame either side; the items themselves are already counted by then.
    StepFrames(29);
    EXPECT_FALSE(ui->objWelcomePopUp->ActiveSelf());
    StepFrames(2);
    EXPECT_TRUE(ui->objWelcomePopUp->ActiveSelf());
    master->OnClickedCloseWelcome();
    EXPECT_FALSE(ui->objWelcomePopUp->ActiveSelf());

    ASSERT_GT(StartAndOpen(), 0);
    WatchClear();
    // A whole second, twice the popup's delay, so a gift popup that came again would be seen.
    StepFrames(framesPerSecond);
    EXPECT_EQ(player->Item1Count() - hammers, 1) << "a later clear of stage 1 gives nothing";
    EXPECT_FALSE(ui->objWelcomePopUp->ActiveSelf());
}

TEST_F(StageResultsTest, AFailIsCountedAndOffersTheContinueAndGivingUpEndsInTheGameOverPopup) {
    Prefs().SetInt(PreferenceKeys::FailCount.name, 1);
    PlayStage(37, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // The stored count is taken up when the stage starts, and the fail adds to it: 1 becomes 2.
    // totalFailCount runs separately and goes to 1.
    ASSERT_EQ(master->failCount, 1);
    RunOutOfTurns();
    EXPECT_EQ(master->failCount, 2);
    EXPECT_EQ(master->totalFailCount, 1);
    // Stored while the continue is still on offer, before the player has chosen. That is why
    // giving up afterwards must leave it at 2.
    EXPECT_EQ(FailCountPref(), 2);
    EXPECT_TRUE(ui->IsActivedContinuePopup());
    EXPECT_FALSE(ui->IsActivedGameOverPopup());
    EXPECT_EQ(master->retryCount, 0);

    master->OnClickedGiveUpButton();
    StepFrames(2);
    EXPECT_FALSE(ui->IsActivedContinuePopup());
    EXPECT_TRUE(ui->IsActivedGameOverPopup());
    EXPECT_EQ(master->retryCount, -1);
    EXPECT_EQ(FailCountPref(), 2) << "giving up is the same fail";
}

TEST_F(StageResultsTest, ThePackageIsOfferedBesideTheContinueAtTheFifthTenthAndFifteenthFail) {
    platform::Node& offer = scene.Root().AddChild("PackageOffer");
    player->objPackageRecommandPopup = &offer;
    struct Case {
        int failsBefore;
        bool offered;
    };
    // The fail under test is failsBefore + 1, so the rows cover fails 4, 5, 10, 15 and 16, with 4
    // and 16 just outside the offers.
    for (const Case c : {Case{3, false}, Case{4, true}, Case{9, true}, Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE("fail " + std::to_string(c.failsBefore + 1));
        // The popup node outlives each round. Without hiding it, the offer from fail 5 would still
        // be up when the next round is checked.
        player->HidePackageRecommandPopup();
        PlayStage(37, Endless(Limit::Turn, 20, 30));
        ASSERT_GT(StartAndOpen(), 0);
        master->totalFailCount = c.failsBefore;
        RunOutOfTurns();
        ASSERT_TRUE(ui->IsActivedContinuePopup());
        EXPECT_EQ(player->IsActivedPackageRecommandPopup(), c.offered);
    }
}

TEST_F(StageResultsTest, AContinueSetsFiveTurnsOrFifteenSecondsForItsPriceAndPlayGoesOn) {
    struct Case {
        const char* name;
        Limit limitType;
    };
    for (const Case c : {Case{"turns", Limit::Turn}, Case{"seconds", Limit::Time}}) {
        SCOPED_TRACE(c.name);
        PlayStage(38, Endless(c.limitType, 60, 30));
        ASSERT_GT(StartAndOpen(), 0);
        if (c.limitType == Limit::Turn) {
            RunOutOfTurns();
        } else {
            // The clock itself has to run out here, so the wait is for the popup rather than for a
            // finished turn.
            master->leftTime = 1;
            ASSERT_GT(FramesUntil([this] { return ui->IsActivedContinuePopup(); }, 6 * framesPerSecond), 0);
        }
        ASSERT_TRUE(ui->IsActivedContinuePopup());
        // Brings the gold to exactly 600 whatever it was, so one continue at 500 leaves 100.
        player->AddGold(600 - player->Gold());
        master->OnClickedContinueButton();
        // A second press in the same frame must change nothing: retryCount stays at 1 and the
        // price is taken once.
        master->OnClickedContinueButton();
        EXPECT_EQ(player->Gold(), 100) << "one continue, one price";
        EXPECT_FALSE(ui->IsActivedContinuePopup());
        EXPECT_EQ(master->retryCount, 1);
        if (c.limitType == Limit::Turn) {
            EXPECT_EQ(master->leftTurn, 5);
        } else {
            // Read before any frame is stepped, so the clock has not yet taken a second off the
            // 15.
            EXPECT_EQ(master->leftTime, 15);
        }
        const int frames = FramesUntil([this] { return master->isPlayable; }, 2 * framesPerSecond);
        EXPECT_NEAR(frames, 60, 2) << "play opens a second after the continue";
        EXPECT_TRUE(master->IsGameMode);
        EXPECT_FALSE(master->isStageClear);
        // About a second into reopened play, TimeCounter must be running for a turn limit as well
        // as for a time limit.
        StepFrames(61);
        EXPECT_TRUE(master->IsRunning("TimeCounter"));
    }
}

TEST_F(StageResultsTest, AContinueWithTooLittleGoldOpensTheStoreAndSpendsNothing) {
    platform::Node& store = scene.Root().AddChild("Store");
    // Hidden to begin with, so finding it active later shows that the press opened it.
    store.SetActive(false);
    player->objChargePopup = &store;
    PlayStage(39, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    RunOutOfTurns();
    // One gold short of the price of 500, the closest refusal.
    player->AddGold(499 - player->Gold());
    master->OnClickedContinueButton();
    StepFrames(120);
    EXPECT_TRUE(store.ActiveSelf());
    EXPECT_EQ(player->Gold(), 499);
    EXPECT_TRUE(ui->IsActivedContinuePopup());
    EXPECT_EQ(master->retryCount, 0);

    EXPECT_EQ(master->ContinuePrice(), 500);
    master->rankGameType = DataMaster::RankGameType::TimeScore;
    EXPECT_EQ(master->ContinuePrice(), 1000) << "a rank stage's continue";
}

TEST_F(StageResultsTest, AContinueBringsTheStagesBestComboBack) {
    PlayStage(40, Endless(Limit::Time, 60, 30));
    ASSERT_GT(StartAndOpen(), 0);
    // The best combo is held in comboCountTemp while the running count is at 0, so the 4 seen
    // after the continue can only have come from the former.
    master->comboCountTemp = 4;
    master->comboCount = 0;
    master->leftTime = 1;
    ASSERT_GT(FramesUntil([this] { return ui->IsActivedContinuePopup(); }, 6 * framesPerSecond), 0);
    player->AddGold(500);
    master->OnClickedContinueButton();
    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 2 * framesPerSecond), 0);
    EXPECT_EQ(master->comboCount, 4);
    EXPECT_TRUE(master->IsRunning("ComboCounter"));
    // Checked as soon as play opens, when the combo's time is still full.
    EXPECT_EQ(master->comboTimeCounter, master->comboTimeMax);
}

TEST_F(StageResultsTest, TheNextStageButtonAdvancesOnceAndStartsTheNextStage) {
    PlayStage(41, Endless(Limit::Turn, 0, 30));
    // The next stage's data has to be in place before its button is pressed. Its 20 turns differ
    // from this stage's 0, so leftTurn shows at the end which stage was loaded.
    db->SetTestMissionInfo(42, 0, Endless(Limit::Turn, 20, 30));
    ASSERT_GT(StartAndOpen(), 0);
    WatchClear();
    master->OnClickedNextStageButton();
    // A second press that counted would carry the number on to 43.
    master->OnClickedNextStageButton();
    EXPECT_FALSE(ui->IsActivedClearPopup());
    EXPECT_EQ(player->StageNum(), 42);
    EXPECT_EQ(player->Score(), 0);
    ASSERT_GT(FramesUntil([this] { return master->isPlayable; }, 6 * framesPerSecond), 0);
    EXPECT_EQ(player->StageNum(), 42);
    EXPECT_EQ(master->leftTurn, 20);
}

TEST_F(StageResultsTest, PastTheLastOpenStageTheNextButtonLeavesTheStage) {
    // The last open stage has no successor to advance to: the number stays, the player is no
    // longer gaming and the board is emptied.
    PlayStage(DataMaster::stageOpenCount, Endless(Limit::Turn, 0, 30));
    ASSERT_GT(StartAndOpen(), 0);
    WatchClear();
    master->OnClickedNextStageButton();
    StepFrames(framesPerSecond);
    EXPECT_EQ(player->StageNum(), DataMaster::stageOpenCount);
    EXPECT_FALSE(player->IsGaming());
    EXPECT_TRUE(master->ballList.empty());
}

}  // namespace
