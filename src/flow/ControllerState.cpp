// GameMaster's state between mission steps: the step reset and the per-step defaults, in the order
// the stage flow relies on.

#include <algorithm>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowServices.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

using flow::Db;

constexpr int firstFindMatchDelay = 20;
constexpr int firstRushLevel = 1;
constexpr int firstRushScore = 250;
// Stages up to 10 hint a tick sooner.
constexpr int earlyHintStageEnd = 11;
// Counting down from 6, TickIdleHint sees 6, 5, 4, 3: the no-move check falls on the second tick
// and the hint on the fourth. From 7 they fall on the third and fifth.
constexpr int earlyHintTicks = 6;
constexpr int hintTicks = 7;
// The combo window in ticks of 0.05 s: 3 s, 2 s past stage 1000, longer after repeated failures.
constexpr int comboWindowTicks = 60;
constexpr int lateComboWindowTicks = 40;
constexpr int lateComboStageStart = 1001;
constexpr int comboWindowCap = 90;

bool IsTutoBombStage(int stage) {
    constexpr int stages[] = {2, 3, 4, 6, 21, 27};
    return std::ranges::find(stages, stage) != std::end(stages);
}

// Extra combo ticks by failure count: nothing below three failures, then 10, 20 and at most 30
// ticks, which is 0.5 to 1.5 s at 0.05 s a tick.
int ComboWindowExtra(int failCount) {
    if (failCount >= 5) return 30;
    if (failCount == 4) return 20;
    if (failCount == 3) return 10;
    return 0;
}

void Switch(platform::Node* node, bool isOn) {
    if (node != nullptr) node->SetActive(isOn);
}

// Switches the whole node the animator sits on, not just its playback; a null animator is skipped,
// as in the overload above.
void Switch(platform::FrameAnimator* animator, bool isOn) {
    if (animator != nullptr) animator->GetNode().SetActive(isOn);
}

}  // namespace

// Prepares the board for mission step missionStep. Only step 0 empties the board and reloads the
// limit; the rest runs on every step. It ends with IsGameMode and isPlayable false, so play starts
// only once other code sets them.
void GameMaster::Init() {
    if (missionStep > 0) {
        // The pieces, their lists and the limit carry over; only the markers of pieces gone are parked.
        ReleaseHeldPieces();
        CheckAllUFOHpUI();
        CheckAllJailBallUI();
        CheckBossHpUI();
    } else {
        ClearBoardForStage();
    }
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    // Must come before InitVariable clears isWarning: ApplyWarningRule hides the warning only
    // while that flag is set, so a bare reset would leave the display and its sound running.
    HideWarningEffect();
    EmptyStepLists();

    // InitVariable clears isSelectBlack, so the dimmed state is saved first for ResetStepObjects.
    const bool wasDimmed = isSelectBlack;
    InitVariable();
    InitInfoUI();
    ResetShuffleGauge();
    ResetStepObjects(wasDimmed);
    ResetAllGoalCounts();
    ResetItemCountText();
    ResetRankScoreCountUI();
}

void GameMaster::ClearBoardForStage() {
    ClearAllWall();
    ClearAllBall();
    ClearAllSeed();
    ClearAllSeedBall();
    ClearAllJail();
    ClearBossBall();
    ClearAllCloud();
    ballList.clear();
    rockList.clear();
    seedBallList.clear();
    tBombList.clear();
    iceList.clear();
    reaperList.clear();
    jellyList.clear();
    frogList.clear();
    webList.clear();
    dangleKeyBubbleList.clear();
    // Both counters load the same LimitValue, whatever limitType is, so a time stage also holds a
    // turn count; FinishTurn checks limitType for that reason. Without a database both become 0.
    ResetTimer();
    ResetTurn();
    ResetAllUFOHpUI();
    ResetAllJailBallUI();
    ResetBossHpUI();
}

// Empties the lists that belong to a single step. Lists of pieces on the board, such as ballList
// and tBombList, are left out because they must survive into later steps.
void GameMaster::EmptyStepLists() {
    bombList.clear();
    checkList.clear();
    deadList.clear();
    rockCheckList.clear();
    dangleKeyBubbleCheckList.clear();
    cloudCheckList.clear();
    seedCheckList.clear();
    seedDropList.clear();
    recommandList.clear();
    recommandListTemp.clear();
    touchEffectList.clear();
    bombSEffectList.clear();
    bombSXEffectList.clear();
    bombMEffectList.clear();
    bombMHorEffectList.clear();
    bombMVerEffectList.clear();
    bombLEffectList.clear();
    rockHitEffectList.clear();
    seedHitEffectList.clear();
    destroyEffectList.clear();
    timeBombEntry.clear();
    ufoEntry.clear();
    ufoCoverEntry.clear();
    ufoCover2Entry.clear();
    dangleKeyBubbleEntry.clear();
}

void GameMaster::ResetStepObjects(bool wasDimmed) {
    Switch(aniBombDestroy, false);
    Switch(aniHitBoss, false);
    Switch(aniTumbitTime, false);
    Switch(aniHitBossBomb, false);
    Switch(objPhysicFrames, true);
    Switch(objMissionClearEffect, false);
    Switch(objTutoboxButton, false);
    Switch(objAllClearBlock, false);
    // A dimmed board fades back; an undimmed one is set to the faded-out end at once, so a stage
    // never opens with a flash of the overlay.
    if (wasDimmed) {
        DimOut();
    } else if (aniSelectBlack != nullptr) {
        aniSelectBlack->Play("SelectBlack_Re", 0, 1.0f);
    }
    HideTutorialBomb();
}

void GameMaster::InitVariable() {
    isBombPlaying = isDestroyPlaying = isTargetBoss = isTargetUFO = isHitFrog = isHitIce = isSelectBlack = false;
    isWaitGameOver = isWaitTurnDelay = isUseItemMode = isOpenNextStage = isTouched = isUsedItemDelay = false;
    // Clearing IsGameMode lets the clock and score loops end at their next check.
    isPlayable = isStageClear = isWarning = IsGameMode = isFeverTime = false;
    touchBall = lastCheckBall = bossBall = ballTutoHand = BallHandle();
    isEnableRebornBall = true;

    // A zero comboTimeCounter also ends the wait loop of a ComboCounter still running.
    getCoin = comboCount = comboCountTemp = comboTimeCounter = 0;
    selectBomb = DataMaster::BombType::End;
    lastBallType = DataMaster::BallType::Yellow;
    itemType = DataMaster::ItemType::End;
    rescueStarCount = 0;
    findMatchDelay = firstFindMatchDelay;
    frogCounter1 = frogCounter2 = bossCounter = finishTime = 0;
    ballCreateCount = 1;
    ballTypePerSum = 0;
    totalBallCount = 0;
    rushLevel = firstRushLevel;
    rushScore = firstRushScore;
    isTutoAllClear = false;
    tutoBombCount = 0;

    const int stage = CurrentStageNum();
    isFirstTutoRainbow = platform::Scene::Current().Prefs().GetInt(PreferenceKeys::TutoRainbowCount.name, 0) == 0;
    isFirstTutoBomb = false;
    isTutoBomb = IsTutoBombStage(stage);

    // limitType and goalTypes are read just below, so these calls stay ahead of those reads.
    SetMapType();
    SetGroundType(missionStep == missionStepMax);
    SetGameLimitType();
    SetGameGoalTypeMode();
    SetGoalFlags(goalTypes);

    isComboMode = limitType == DataMaster::LimitType::Time;
    // Decided anew each step, since PlaceBonusBombs turns refilling back on for a clear-all board.
    if (goalTypes.Contains(DataMaster::GoalType::ClearAllStar)) isEnableRebornBall = false;
    const int base = stage < lateComboStageStart ? comboWindowTicks : lateComboWindowTicks;
    // Stage 1001 after four failures gets 40 + 20 = 60 ticks. An earlier stage after five gets 60
    // + 30 = 90, exactly the cap.
    comboTimeMax = std::min(base + ComboWindowExtra(failCount), comboWindowCap);
    matchCheckCount = 0;
    matchSuccessCount = DataMaster::matchSuccessCount;
    autoFindTime = autoFindTimeMax = stage < earlyHintStageEnd ? earlyHintTicks : hintTicks;
    // These totals run across all steps of a stage. A nonzero retryCount, such as the -1 from
    // LoseByTimeBomb, makes ComboCounter keep the best combo.
    if (missionStep == 0) {
        retryCount = 0;
        item1UseCount = item2UseCount = item3UseCount = item4UseCount = item5UseCount = item6UseCount = 0;
        maxLinkCount = 0;
    }
}

// Draws the score at once instead of letting ScoreCounterSequence count up to it, and redraws the
// turns, which a later step carries over without ResetTurn.
void GameMaster::InitInfoUI() {
    UIManager* ui = UIManager::GetInstance();
    if (ui == nullptr) return;
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    ui->DrawScore(player != nullptr ? player->Score() : 0);
    ui->DrawLeftTurn(leftTurn);
}
