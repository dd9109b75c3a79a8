#include <algorithm>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

constexpr int readyLimitTurns = 5;
constexpr int readyLimitSeconds = 15;
constexpr float laterStepDelay = 1.5f;
constexpr float firstStepIntro = 1.5f;
constexpr float rankStepIntro = 0.5f;
constexpr float dropsDelay = 0.5f;
constexpr float bannerDelay = 1.0f;
constexpr float allClearBlockDelay = 0.5f;
// The warning shows from this many turns left.
constexpr int lowTurnWarning = 5;

UIManager* Ui() { return UIManager::GetInstance(); }

const DBManager* Db() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database");
    return db;
}

bool IsTutoBombStage(int stage) {
    constexpr int stages[] = {2, 3, 4, 6, 21, 27};
    return std::ranges::find(stages, stage) != std::end(stages);
}

}  // namespace

void GameMaster::StartGame() {
    StopAllSequences();
    ResetMissionStepUI();
    const int stage = CurrentStageNum();
    const platform::Preferences& prefs = platform::Scene::Current().Prefs();
    const bool isNewStageClear = prefs.GetInt(PreferenceKeys::StageStarName(stage), 0) == 0;
    failCount = isNewStageClear ? prefs.GetInt(PreferenceKeys::FailCount.name, 0) : 0;
    IsTutorialMission = false;
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
        player->SetIsBackKeyBlock(false);
        player->SetIsGaming(true);
    }
    const int rankIndex = stage - DataMaster::rankStageBase;
    rankGameType = rankIndex >= 0 && rankIndex < ToInt(DataMaster::RankGameType::End)
                       ? static_cast<DataMaster::RankGameType>(rankIndex)
                       : DataMaster::RankGameType::End;
    StartProcess();
}

void GameMaster::ResetMissionStepUI() {
    missionStep = 0;
    const DBManager* db = Db();
    missionStepMax = db != nullptr ? db->GetStepCount(CurrentStageNum()) : 0;
}

void GameMaster::StartProcess() { StartSequence(StartProcessSequence(), "StartProcess"); }

platform::Sequence GameMaster::StartProcessSequence() {
    Init();
    const DBManager* db = Db();
    const int stage = CurrentStageNum();
    CreateWall(db != nullptr ? db->GetWallCount(stage, missionStep) : 0);
    CreateCloud();
    CreateGoldKeyBlock();
    CreateBreakWall();
    CreateDangleBlock();
    SetBallTypePercent();

    co_await platform::WaitSeconds{missionStep > 0 ? laterStepDelay : 0.0f};

    SetConvertibleSector();
    StartSequence(CreateBalls(), "CreateBalls");
    if (missionStep == 0) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayMainGameBgm();
        ResetGameLimiter();
        if (rankGameType == DataMaster::RankGameType::End) {
            co_await platform::WaitSeconds{firstStepIntro};
        } else {
            co_await platform::WaitSeconds{rankStepIntro};
            co_await platform::WaitSeconds{rankStepIntro};
        }
    }

    if (!isClearBossGoal) CreateBossBall();
    if (dropGoalCount > 0) {
        for (int cover = 0; cover < 3; ++cover) CreateDropBall(cover);
    }
    co_await platform::WaitSeconds{dropsDelay};

    missionArrayTemp = UIManager::GetMissionTypeArray(stage, missionStep);
    SetDangleHiddenBalls();
    co_await platform::WaitSeconds{bannerDelay};

    if (!isClearAllStarGoal) {
        if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(true);
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayColorLightSE();
        co_await platform::WaitSeconds{allClearBlockDelay};
    }
    co_await platform::WaitSeconds{0.0f};

    if (!IsTutorialMission) SetGamePlayable(true);
    IsGameMode = true;
    autoFindTime = autoFindTimeMax;
}

void GameMaster::Init() {
    if (missionStep > 0) {
        CheckAllUFOHpUI();
        CheckAllJailBallUI();
        CheckBossHpUI();
    } else {
        ClearAllWall();
        ClearAllBall();
        ClearAllSeed();
        ClearAllSeedBall();
        ClearAllJail();
        ClearBossBall();
        ClearAllCloud();
        ballList.clear();
        rockList.clear();
        tBombList.clear();
        reaperList.clear();
        dangleKeyBubbleList.clear();
        ResetTimer();
        ResetTurn();
        ResetAllUFOHpUI();
        ResetAllJailBallUI();
        ResetBossHpUI();
    }
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    HideWarningEffect();
    bombList.clear();
    checkList.clear();
    deadList.clear();
    rockCheckList.clear();
    dangleKeyBubbleCheckList.clear();
    cloudCheckList.clear();
    recommandList.clear();
    recommandListTemp.clear();
    timeBombEntry.clear();
    ufoEntry.clear();
    ufoCoverEntry.clear();
    ufoCover2Entry.clear();
    dangleKeyBubbleEntry.clear();
    const bool wasDimmed = isSelectBlack;
    InitVariable();
    InitInfoUI();
    ResetShuffleGauge();
    if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(false);
    // A dimmed board fades back; an undimmed one is set to the faded-out end at once, so a stage
    // never opens with a flash of the overlay.
    if (wasDimmed) {
        DimOut();
    } else if (aniSelectBlack != nullptr) {
        aniSelectBlack->Play("SelectBlack_Re", 0, 1.0f);
    }
    HideTutorialBomb();
    ResetAllGoalCounts();
    ResetItemCountText();
    ResetRankScoreCountUI();
}

void GameMaster::ClearAllCloud() {
    for (const BallHandle& handle : cloudList) {
        Ball* cloud = handle.Get();
        if (cloud == nullptr) continue;
        cloud->EndHandles();
        cloud->GetNode().Destroy();
    }
    cloudList.clear();
}

void GameMaster::InitVariable() {
    isBombPlaying = isDestroyPlaying = isTargetBoss = isTargetUFO = isSelectBlack = false;
    isWaitGameOver = isWaitTurnDelay = isUseItemMode = isTouched = isUsedItemDelay = false;
    isPlayable = isStageClear = isWarning = IsGameMode = false;
    touchBall = lastCheckBall = bossBall = BallHandle();
    isEnableRebornBall = true;
    comboCount = comboCountTemp = comboTimeCounter = 0;
    selectBomb = DataMaster::BombType::End;
    lastBallType = DataMaster::BallType::Yellow;
    itemType = DataMaster::ItemType::End;
    rescueStarCount = 0;
    findMatchDelay = 20;
    ballCreateCount = 1;
    ballTypePerSum = 0;
    totalBallCount = 0;

    const int stage = CurrentStageNum();
    isFirstTutoRainbow = platform::Scene::Current().Prefs().GetInt(PreferenceKeys::TutoRainbowCount.name, 0) == 0;
    isTutoBomb = IsTutoBombStage(stage);
    SetMapType();
    SetGroundType(missionStep == missionStepMax);
    SetGameLimitType();
    SetGameGoalTypeMode();
    SetGoalFlags(goalTypes);

    isComboMode = limitType == DataMaster::LimitType::Time;
    if (goalTypes.Contains(DataMaster::GoalType::ClearAllStar)) isEnableRebornBall = false;
    const int extra = failCount >= 5 ? 30 : failCount == 4 ? 20 : failCount == 3 ? 10 : 0;
    comboTimeMax = std::min((stage <= 1000 ? 60 : 40) + extra, 90);
    matchCheckCount = 0;
    matchSuccessCount = DataMaster::matchSuccessCount;
    autoFindTime = autoFindTimeMax = stage < 11 ? 6 : 7;
    if (missionStep == 0) {
        retryCount = 0;
        maxLinkCount = 0;
    }
}

void GameMaster::SetGameLimitType() {
    const DBManager* db = Db();
    limitType = db != nullptr ? db->GetLimitType(CurrentStageNum(), missionStep) : DataMaster::LimitType::Turn;
    if (UIManager* ui = Ui()) ui->SetGameLimitUI(limitType);
}

void GameMaster::SetGameGoalTypeMode() {
    const DBManager* db = Db();
    goalTypes = db != nullptr ? db->GetGoalType(CurrentStageNum(), missionStep) : GoalTypeSet{};
}

void GameMaster::InitInfoUI() {
    UIManager* ui = Ui();
    if (ui == nullptr) return;
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    ui->DrawScore(player != nullptr ? player->Score() : 0);
    ui->DrawLeftTurn(leftTurn);
}

void GameMaster::ResetTurn() {
    const DBManager* db = Db();
    leftTurn = db != nullptr ? db->GetLimitValue(CurrentStageNum(), missionStep) : 0;
    if (UIManager* ui = Ui()) ui->DrawLeftTurn(leftTurn);
}

void GameMaster::ResetTimer() {
    const DBManager* db = Db();
    leftTime = db != nullptr ? db->GetLimitValue(CurrentStageNum(), missionStep) : 0;
    if (UIManager* ui = Ui()) ui->DrawTimeCount(leftTime);
}

void GameMaster::ResetGameLimiter() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isReady = player != nullptr && player->IsReadyItems()[0];
    if (limitType == DataMaster::LimitType::Turn) {
        ResetTurn();
        if (!isReady) return;
        player->SetReadyItem(0, false);
        leftTurn += readyLimitTurns;
        if (UIManager* ui = Ui()) ui->DrawLeftTurn(leftTurn);
    } else if (limitType == DataMaster::LimitType::Time) {
        ResetTimer();
        if (!isReady) return;
        if (player->Gold() >= DataMaster::itemReady1Value) player->UseGold(DataMaster::itemReady1Value);
        player->SetReadyItem(0, false);
        leftTime += readyLimitSeconds;
        if (UIManager* ui = Ui()) ui->DrawTimeCount(leftTime);
    }
}

void GameMaster::FinishTurn() {
    if (isDebugMode || leftTurn <= 0) return;
    --leftTurn;
    UIManager* ui = Ui();
    if (ui != nullptr) ui->DrawLeftTurn(leftTurn);
    CountDownDangles();
    if (CountDownTimeBombs()) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayBombSE(ToInt(DataMaster::BombType::BombXL));
        CancelUseItem();
        retryCount = -1;
        PlayWaitCheckGameOver();
    }
    if (leftTurn <= lowTurnWarning) {
        if (isStageClear && isWarning) {
            HideWarningEffect();
        } else if (!isStageClear && !isWarning) {
            ShowWarningEffect();
        }
    } else if (isWarning) {
        HideWarningEffect();
    }
    ResetShuffleGauge();
    if (!isStageClear && leftTurn <= 0) {
        CancelUseItem();
        PlayWaitCheckGameOver();
    }
}

void GameMaster::CountDownDangles() {
    UIManager* ui = Ui();
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        int& timer = dangleTimers[static_cast<std::size_t>(slot)];
        if (timer < 0) continue;
        if (ui == nullptr || !ui->IsActiveDangleSlot(slot)) {
            timer = -1;
            continue;
        }
        --timer;
        ui->SetDangleTimerText(slot, timer);
        if (timer > 0) continue;
        if (platform::Node* effect = TakeBombXLEffect()) {
            effect->SetWorldPosition(ui->GetDangleTimerPos(slot));
            ui->HideDangleBall(slot);
            PlayBombEffect(effect, DataMaster::BombType::BombXL);
        }
        timer = -1;
    }
}

bool GameMaster::CountDownTimeBombs() {
    bool isExploded = false;
    // A bomb leaves the list as it goes off, so walk a copy.
    const std::vector<BallHandle> bombs = tBombList;
    for (const BallHandle& handle : bombs) {
        Ball* bomb = handle.Get();
        if (bomb == nullptr) continue;
        bomb->BombTimeDiscount();
        ChangeUFOHpUI(bomb, bomb->timeCount);
        if (bomb->timeCount > 0) continue;
        isExploded = true;
        isStageClear = false;
        std::erase(tBombList, handle);
        if (platform::Node* effect = TakeBombXLEffect()) {
            effect->SetWorldPosition(bomb->Position());
            PlayBombEffect(effect, DataMaster::BombType::BombXL);
        }
        KillBall(bomb);
        if (isEnableRebornBall) {
            RebornBall(bomb);
        } else {
            DestroyBall(bomb);
        }
    }
    return isExploded;
}

void GameMaster::ShowWarningEffect() {
    isWarning = true;
    if (UIManager* ui = Ui()) {
        ui->ShowWarning(limitType);
        if (limitType == DataMaster::LimitType::Turn && leftTurn == lowTurnWarning) ui->ShowTimeWarnCharEffect();
    }
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayWarningSE();
}

void GameMaster::HideWarningEffect() {
    isWarning = false;
    if (UIManager* ui = Ui()) ui->HideWarning();
    if (AudioManager* audio = AudioManager::GetInstance()) audio->StopWarningSE();
}

void GameMaster::PlayWaitCheckGameOver() {
    if (isWaitGameOver) return;
    isWaitGameOver = true;
    isPlayable = false;
    platform::LogInfo("Stage " + std::to_string(CurrentStageNum()) + ": the stage is lost");
}

void GameMaster::ClearAllBall() {
    const std::vector<BallHandle> pieces = ballList;
    for (const BallHandle& handle : pieces) ReturnBall(handle.Get());
    ballList.clear();
}

void GameMaster::AddScore(int score) {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    player->AddScore(score);
    if (UIManager* ui = Ui()) ui->DrawScore(player->Score());
}

void GameMaster::PlayStageClear() {
    isStageClear = true;
    isPlayable = false;
    platform::LogInfo("Stage " + std::to_string(CurrentStageNum()) + " cleared");
}
