/*
 * Checks the rules of a stage's flow: how long the start takes to open input, what the end of a
 * turn costs, when the warning and the game-over wait begin, and what a reset puts back. A test
 * stores a mission record, starts the stage and steps the scene's time, or calls one method of the
 * master directly, then reads the fields it left behind. Tests that need open input step 3.5
 * seconds after StartGame, because the start takes about 3. The turn tests share that setup
 * through a fixture constructor, so they begin with input already open.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/StageLines.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "stage/StageFixture.h"

namespace {

using Goal = DataMaster::GoalType;
using Limit = DataMaster::LimitType;

// Times are read from the scene's clock, which the helper moves on itself frame by frame.
class StageFlowTest : public StageFixture {
protected:
    // Starts the stage and steps until input opens; the time it took, or -1 when it never did.
    float SecondsUntilPlayable(float limit) {
        const float start = scene.GetClock().Time();
        master->StartGame();
        while (!master->isPlayable) {
            // The limit is checked before each frame, so a stage that never opens ends the test
            // instead of hanging it. The -1 lies far outside the tolerances below, so the caller's
            // check fails as well.
            if (scene.GetClock().Time() - start > limit) return -1.0f;
            scene.AdvanceFrame();
        }
        return scene.GetClock().Time() - start;
    }
};

// The four codes are compared as a whole, so unused places must be 0 and not just ignored.
struct MissionCase {
    const char* name;
    DBManager::StageInfo info;
    std::array<int, 4> codes;
};

// A colour's code is its slot plus one, and any count above 0 gives it once: {3, 0, 5, 0, 0}
// yields 1 and 3. Score's 13 follows them although Score is listed first in goalTypes, so the
// record's order does not matter. Special goals start at 6, so slots 0 and 6 give 6 and 12; with
// 16 and 26 the four places are full and the cloud's 35 falls off.
TEST_F(StageFlowTest, MissionTypeCodesFollowThePanelOrderAndStopAtFour) {
    const MissionCase cases[] = {
        {"colours then score",
         {.goalTypes = {Goal::Score, Goal::Star}, .starGoals = {3, 0, 5, 0, 0}},
         {1, 3, 13, 0}},
        {"clear-all colours count too",
         {.goalTypes = {Goal::ClearAllStar}, .clearStarGoals = {0, 2, 0, 0, 1}},
         {2, 5, 0, 0}},
        {"no colour codes once every colour must be cleared",
         {.goalTypes = {Goal::ClearAllStar, Goal::Jelly}, .clearStarGoals = {1, 1, 1, 1, 1}},
         {19, 0, 0, 0}},
        {"bombs, singles, and the fifth code is dropped",
         {.goalTypes = {Goal::Cloud, Goal::Drop, Goal::Rock, Goal::Special},
          .specialGoals = {1, 0, 0, 0, 0, 0, 2}},
         {6, 12, 16, 26}},
        {"colour boxes by colour, then clouds",
         {.goalTypes = {Goal::Cloud, Goal::ColorBox}, .colorBoxGoalG = 2, .colorBoxGoalR = 1},
         {31, 34, 35, 0}},
        {"single goals in their own order",
         {.goalTypes = {Goal::GoldKey, Goal::UFO, Goal::Combo, Goal::Bat}},
         {14, 17, 27, 29}},
    };
    for (const MissionCase& c : cases) {
        // Every case overwrites the same step of stage 40, so a lookup that kept an earlier answer
        // would fail on the next case.
        db->SetTestMissionInfo(40, 0, c.info);
        EXPECT_EQ(UIManager::GetMissionTypeArray(40, 0), c.codes) << c.name;
    }
    EXPECT_EQ(UIManager::GetMissionTypeArray(41, 0), (std::array<int, 4>{})) << "a stage with no record";
}

TEST_F(StageFlowTest, InputOpensThreeSecondsAfterTheStartAndHalfASecondLaterWithTheClearAllBlock) {
    PlayStage(30, {.goalTypes = {Goal::Star}, .ballCount = 40, .starGoals = {5, 0, 0, 0, 0}});
    const float plain = SecondsUntilPlayable(10.0f);
    // The expected time is 3 seconds plus one frame, about 3.017, and one and a half frames of
    // tolerance accept roughly 2.992 to 3.042.
    EXPECT_NEAR(plain, 3.0f + 1.0f / 60.0f, 1.5f / 60.0f);
    EXPECT_TRUE(master->IsGameMode);
    EXPECT_EQ(master->missionArrayTemp, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(master->ballList.size(), 40u);

    // Slot 1 is the colour to clear, so the mission code expected below is 2.
    PlayStage(32, {.goalTypes = {Goal::ClearAllStar}, .ballCount = 40, .clearStarGoals = {0, 3, 0, 0, 0}});
    const float withBlock = SecondsUntilPlayable(10.0f);
    // Subtracting the first run cancels the part both starts share and leaves only the block's
    // half second.
    EXPECT_NEAR(withBlock - plain, 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(master->missionArrayTemp, (std::array<int, 4>{2, 0, 0, 0}));
}

// Only the expectation that matches limitType is read; the other of turns and seconds is a filler
// 0.
struct LimiterCase {
    const char* name;
    Limit limitType;
    bool isReady;
    int gold;
    int turns;
    int seconds;
    int goldAfter;
};

TEST_F(StageFlowTest, TheFirstPreStageBoosterAddsTurnsOrSecondsAndIsUsedUp) {
    const LimiterCase cases[] = {
        {"turn stage, no booster", Limit::Turn, false, 500, 20, 0, 500},
        {"turn stage, booster: five more turns, no gold taken", Limit::Turn, true, 500, 25, 0, 500},
        {"time stage, booster: fifteen more seconds for 200 gold", Limit::Time, true, 500, 0, 75, 300},
        {"time stage, booster with too little gold: never handed out unpaid", Limit::Time, true, 150, 0, 60, 150},
    };
    for (const LimiterCase& c : cases) {
        // With limits of 20 turns and 60 seconds, the booster's results are 20 + 5 = 25 and 60 +
        // 15 = 75.
        PlayStage(50, {.limitType = c.limitType, .limit = c.limitType == Limit::Turn ? 20 : 60, .ballCount = 20});
        // AddGold takes a difference, which may be negative: the last case starts from the 300
        // left by the one before and adds -150.
        player->AddGold(c.gold - player->Gold());
        player->SetReadyItem(0, c.isReady);
        master->StartGame();
        // This ends about half a second after input opens, before the clock has taken its first
        // second, so a time stage still shows its full limit.
        StepSeconds(3.5f);
        if (c.limitType == Limit::Turn) {
            EXPECT_EQ(master->leftTurn, c.turns) << c.name;
        } else {
            EXPECT_EQ(master->leftTime, c.seconds) << c.name;
        }
        EXPECT_EQ(player->Gold(), c.goldAfter) << c.name;
        // The slot is emptied even when the gold did not suffice: the last case gets no seconds
        // and pays nothing, yet loses the booster.
        EXPECT_FALSE(player->IsReadyItems()[0]) << c.name;
    }
}

// Each test starts on a playable turn stage with seven turns, two turn ends away from the
// five-turn warning.
class FinishTurnTest : public StageFlowTest {
protected:
    FinishTurnTest() {
        PlayStage(60, {.goalTypes = {Goal::Star}, .limit = 7, .ballCount = 20, .starGoals = {99, 0, 0, 0, 0}});
        master->StartGame();
        StepSeconds(3.5f);
    }

    // A saucer on the board counting down as a time bomb.
    Ball& TimeBomb(int countdown) {
        // The ball becomes a saucer first and a time bomb second. It must also be entered in
        // tBombList by hand, the list whose bombs a turn end is expected to count down.
        Ball& bomb = Pop();
        bomb.InitUFO(0, 1, 0);
        bomb.InitTimeBombBall(0, countdown);
        master->tBombList.push_back(bomb.Handle());
        return bomb;
    }
};

// Seven turns become 6 without a warning and 5 with one, four more turn ends leave 1, and the next
// leaves 0. The cover stays up throughout the warning, while the character leaves by itself within
// two seconds.
TEST_F(FinishTurnTest, TheWarningShowsOnceFromFiveTurnsLeftAndTheLastTurnStartsTheGameOverWait) {
    master->FinishTurn();
    EXPECT_EQ(master->leftTurn, 6);
    EXPECT_FALSE(master->isWarning);
    EXPECT_FALSE(ui->objLimitCover->ActiveSelf());
    master->FinishTurn();
    EXPECT_TRUE(master->isWarning);
    EXPECT_TRUE(ui->objLimitCover->ActiveSelf()) << "the turn warning pulses over the limit";
    EXPECT_TRUE(ui->objTimeWarnChar->ActiveSelf()) << "with the warning character at five turns left";
    StepSeconds(2.0f);
    EXPECT_FALSE(ui->objTimeWarnChar->ActiveSelf());
    for (int turn = 0; turn < 4; ++turn) {
        master->FinishTurn();
        EXPECT_FALSE(ui->objTimeWarnChar->ActiveSelf()) << "the character comes once";
    }
    EXPECT_TRUE(ui->objLimitCover->ActiveSelf());
    EXPECT_EQ(master->leftTurn, 1);
    EXPECT_FALSE(master->isWaitGameOver);
    master->FinishTurn();
    EXPECT_EQ(master->leftTurn, 0);
    EXPECT_TRUE(master->isWaitGameOver) << "the wait closes the touch at once";
    EXPECT_EQ(master->retryCount, 0) << "running out of turns still offers a continue";
    // One turn end beyond the last: the count must stay at 0 and not go negative.
    master->FinishTurn();
    EXPECT_EQ(master->leftTurn, 0) << "no turn below 0";
}

// One turn end takes the countdowns 3 and 1 to 2 and 0. The spent bomb must leave the list without
// disturbing the entry of the other, and retryCount -1 marks a loss without a continue, unlike the
// 0 after running out of turns.
TEST_F(FinishTurnTest, ATimeBombAtZeroGoesOffOnceLosesTheStageWithNoContinueAndIsRefilled) {
    Ball& slow = TimeBomb(3);
    Ball& fast = TimeBomb(1);
    // Counted after both bombs are placed, so the refill has to make up for exactly the one that
    // went off.
    const std::size_t onBoard = master->ballList.size();
    master->FinishTurn();
    EXPECT_EQ(slow.timeCount, 2);
    EXPECT_EQ(master->tBombList.size(), 1u);
    EXPECT_EQ(master->tBombList[0].Get(), &slow);
    EXPECT_TRUE(fast.IsDead());
    EXPECT_EQ(master->retryCount, -1);
    EXPECT_TRUE(master->isWaitGameOver);
    StepSeconds(1.0f);
    EXPECT_EQ(master->ballList.size(), onBoard) << "the spent bomb's place is refilled";
    master->FinishTurn();
    // A drop of exactly one shows that the bomb left is counted once per turn end.
    EXPECT_EQ(slow.timeCount, 1);
    EXPECT_EQ(master->tBombList.size(), 1u);
}

TEST_F(FinishTurnTest, ATimeBombLeavesAStepWhoseClearHasBegunCleared) {
    // The link that met the last goal ends its turn too: the bombs do not count it, and neither
    // the warning nor the game-over wait comes.
    master->StartGame();
    StepSeconds(3.5f);
    // One turn left and a countdown of 1 would each lose the stage on an ordinary turn end, so
    // only the clear flag can prevent it.
    master->leftTurn = 1;
    Ball& bomb = TimeBomb(1);
    master->isStageClear = true;
    master->FinishTurn();
    EXPECT_TRUE(master->isStageClear);
    EXPECT_FALSE(bomb.IsDead());
    EXPECT_EQ(bomb.timeCount, 1);
    EXPECT_FALSE(master->isWarning);
    EXPECT_FALSE(master->isWaitGameOver);
    EXPECT_EQ(master->retryCount, 0);
    EXPECT_EQ(master->shuffleGaugeValue, DataMaster::shuffleValueMax);
    master->PlayWaitCheckGameOver();
    EXPECT_FALSE(master->isWaitGameOver) << "a cleared step is never lost";
}

TEST_F(StageFlowTest, ATurnEndOnATimeStageTakesNothing) {
    // The shake button ends a turn on either limit kind; a time stage has no turns to take.
    PlayStage(62, {.limitType = Limit::Time, .goalTypes = {Goal::Star}, .limit = 1, .ballCount = 20,
                   .starGoals = {99, 0, 0, 0, 0}});
    master->StartGame();
    StepSeconds(3.5f);
    ASSERT_TRUE(master->isPlayable);
    // Compared with its own earlier value, since the record's limit of 1 means seconds here. Were
    // it taken as turns, the first press would already start the game-over wait.
    const int turns = master->leftTurn;
    for (int press = 0; press < 3; ++press) master->FinishTurn();
    EXPECT_EQ(master->leftTurn, turns);
    EXPECT_FALSE(master->isWaitGameOver);
    EXPECT_FALSE(master->isWarning);
}

TEST_F(StageFlowTest, TheStepResetPutsEveryPerStepFieldBack) {
    PlayStage(62, {.goalTypes = {Goal::Star}, .limit = 20, .ballCount = 20, .starGoals = {5, 0, 0, 0, 0}});
    master->StartGame();
    StepSeconds(3.5f);
    // Init treats step 0 as the start of a whole stage and also clears the booster counts and
    // continues, so a later step is needed to see them survive.
    master->missionStep = 1;
    master->isBombPlaying = master->isDestroyPlaying = master->isHitFrog = master->isHitIce = true;
    master->isWaitGameOver = master->isOpenNextStage = master->isFeverTime = master->isUseItemMode = true;
    master->getCoin = 40;
    master->comboCount = master->comboCountTemp = master->comboTimeCounter = 3;
    master->frogCounter1 = master->frogCounter2 = master->bossCounter = master->finishTime = 2;
    master->rushLevel = 4;
    master->rushScore = 9;
    master->tutoBombCount = 2;
    master->findMatchDelay = 1;
    master->itemType = DataMaster::ItemType::Hammer;
    master->item1UseCount = master->item6UseCount = 2;
    master->retryCount = 1;
    master->touchEffectList.push_back(&scene.Root().AddChild("Spent"));
    master->Init();
    EXPECT_FALSE(master->isBombPlaying || master->isDestroyPlaying || master->isHitFrog || master->isHitIce);
    EXPECT_FALSE(master->isWaitGameOver || master->isOpenNextStage || master->isFeverTime || master->isUseItemMode);
    EXPECT_FALSE(master->IsGameMode);
    EXPECT_EQ(master->getCoin, 0);
    EXPECT_EQ(master->comboCount + master->comboCountTemp + master->comboTimeCounter, 0);
    EXPECT_EQ(master->frogCounter1 + master->frogCounter2 + master->bossCounter + master->finishTime, 0);
    // These defaults are not zero, so a reset that merely zeroed the fields would fail here.
    EXPECT_EQ(master->rushLevel, 1);
    EXPECT_EQ(master->rushScore, 250);
    EXPECT_EQ(master->tutoBombCount, 0);
    EXPECT_EQ(master->findMatchDelay, 20);
    EXPECT_EQ(master->itemType, DataMaster::ItemType::End);
    EXPECT_TRUE(master->touchEffectList.empty());
    EXPECT_TRUE(master->isEnableRebornBall);
    EXPECT_EQ(master->item1UseCount, 2) << "booster counts and continues are the stage's";
    EXPECT_EQ(master->retryCount, 1);

    master->missionStep = 0;
    master->Init();
    EXPECT_EQ(master->item1UseCount + master->item6UseCount, 0);
    EXPECT_EQ(master->retryCount, 0);
}

// The countdowns are written without showing their slots. The turn end must set both the running 3
// and the finished 0 to -1, the idle value, rather than count the 3 down to 2.
TEST_F(FinishTurnTest, ADangleCountdownOfASlotNotShownIsDropped) {
    master->dangleTimers = {3, -1, 0, -1, -1};
    master->FinishTurn();
    EXPECT_EQ(master->dangleTimers, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    for (const platform::Image* digit : ui->imageDangleTimerOnes) EXPECT_FALSE(digit->GetNode().ActiveSelf());
}

TEST_F(StageFlowTest, StepDefaultsFollowTheStageNumberAndTheFailCount) {
    struct Case {
        int stage;
        int fails;
        int comboTimeMax;
        int autoFindTime;
    };
    // Pairs on both sides of a boundary: five failures give 90 at stage 1000 but 70 at 1001, and
    // the find time goes from 6 to 7 between stages 10 and 11. Two failures leave the window at
    // 60, and three widen it to 70.
    for (const Case c : {Case{1000, 5, 90, 7}, Case{1001, 5, 70, 7}, Case{500, 2, 60, 7}, Case{2000, 4, 60, 7},
                         Case{10, 3, 70, 6}, Case{11, 0, 60, 7}, Case{9901, 0, 40, 7}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fails " << c.fails);
        player->SetStageNum(c.stage);
        master->failCount = c.fails;
        master->InitVariable();
        EXPECT_EQ(master->comboTimeMax, c.comboTimeMax);
        EXPECT_EQ(master->autoFindTime, c.autoFindTime);
        EXPECT_EQ(master->autoFindTimeMax, c.autoFindTime);
    }
    PlayStage(70, {.limitType = Limit::Time, .goalTypes = {Goal::ClearAllStar}});
    master->InitVariable();
    EXPECT_TRUE(master->isComboMode);
    EXPECT_FALSE(master->isEnableRebornBall) << "clear-all steps do not refill";
    PlayStage(71, {.limitType = Limit::Turn, .goalTypes = {Goal::Score}});
    master->InitVariable();
    EXPECT_FALSE(master->isComboMode);
    EXPECT_TRUE(master->isEnableRebornBall);
}

TEST_F(StageFlowTest, ALaterStepKeepsTheBoardTheLimitAndTheContinuesAndUndimsTheBoard) {
    PlayStage(80, {.limit = 20, .ballCount = 30});
    db->SetTestMissionInfo(80, 1, {.limit = 20, .ballCount = 30});
    master->StartGame();
    StepSeconds(3.5f);
    ASSERT_EQ(master->ballList.size(), 30u);
    // None of these values is a default, so a reset that touched them would show; the second
    // step's own limit of 20 must not replace the 9.
    master->leftTurn = 9;
    master->retryCount = 2;
    master->maxLinkCount = 7;
    master->isSelectBlack = true;
    master->missionStep = 1;
    master->Init();
    EXPECT_EQ(master->ballList.size(), 30u);
    EXPECT_EQ(master->leftTurn, 9);
    EXPECT_EQ(master->retryCount, 2);
    EXPECT_EQ(master->maxLinkCount, 7);
    EXPECT_FALSE(master->isSelectBlack);
    ASSERT_NE(master->aniSelectBlack, nullptr);
    // Clearing the flag alone is not enough: the animator must also have been sent to its return
    // state.
    EXPECT_EQ(master->aniSelectBlack->CurrentStateName(), "SelectBlack_Re");

    // The same call at step 0 starts the stage afresh: it empties the board, reads the limit of 20
    // again and zeroes the counters.
    master->missionStep = 0;
    master->Init();
    EXPECT_TRUE(master->ballList.empty());
    EXPECT_EQ(master->leftTurn, 20);
    EXPECT_EQ(master->retryCount, 0);
    EXPECT_EQ(master->maxLinkCount, 0);
}

}  // namespace
