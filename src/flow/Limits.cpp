// GameMaster's limits: the turns or seconds of a stage, the turn end with its countdowns, and the
// low-limit warning.

#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "flow/FlowServices.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace {

// What the extra-limit booster and the extra-limit reward add.
constexpr int extraTurns = 5;
constexpr int extraSeconds = 15;
constexpr int readyLimitSlot = 0;

int LimitValue(int missionStep) {
    const DBManager* db = flow::Db();
    return db != nullptr ? db->GetLimitValue(GameMaster::CurrentStageNum(), missionStep) : 0;
}

}  // namespace

void GameMaster::ResetTurn() {
    leftTurn = LimitValue(missionStep);
    if (UIManager* ui = UIManager::GetInstance()) ui->DrawLeftTurn(leftTurn);
}

void GameMaster::ResetTimer() {
    leftTime = LimitValue(missionStep);
    if (UIManager* ui = UIManager::GetInstance()) ui->DrawTimeCount(leftTime);
}

void GameMaster::ResetGameLimiter() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isReady = player != nullptr && player->IsReadyItems()[readyLimitSlot];
    UIManager* ui = UIManager::GetInstance();
    if (limitType == DataMaster::LimitType::Turn) {
        ResetTurn();
        if (!isReady) return;
        // The extra turns are free; only the time stage's seconds cost gold.
        player->SetReadyItem(readyLimitSlot, false);
        leftTurn += extraTurns;
        if (ui != nullptr) ui->DrawLeftTurn(leftTurn);
    } else if (limitType == DataMaster::LimitType::Time) {
        ResetTimer();
        if (!isReady) return;
        player->SetReadyItem(readyLimitSlot, false);
        // Never handed out unpaid: the start button refuses a start the gold does not cover.
        if (player->Gold() < DataMaster::itemReady1Value) {
            platform::LogWarning("The extra seconds of the pre-stage booster are not paid for; the stage starts without them");
            return;
        }
        player->UseGold(DataMaster::itemReady1Value);
        leftTime += extraSeconds;
        if (ui != nullptr) ui->DrawTimeCount(leftTime);
    }
}

void GameMaster::AddGameLimiter() {
    UIManager* ui = UIManager::GetInstance();
    if (limitType == DataMaster::LimitType::Turn) {
        leftTurn += extraTurns;
        if (ui != nullptr) ui->DrawLeftTurn(leftTurn);
    } else if (limitType == DataMaster::LimitType::Time) {
        leftTime += extraSeconds;
        if (ui != nullptr) ui->DrawTimeCount(leftTime);
    }
}

void GameMaster::FinishTurn() {
    // A time stage counts seconds, not turns: a turn end there (the shake button's) takes nothing,
    // since a turn count it does not show would otherwise end the stage.
    if (isDebugMode || limitType != DataMaster::LimitType::Turn || leftTurn <= 0) return;
    --leftTurn;
    if (UIManager* ui = UIManager::GetInstance()) ui->DrawLeftTurn(leftTurn);
    CountDownDangles();
    // The link that met the step's last goal also ends its turn: the clear wins over the bombs.
    if (!isStageClear && CountDownTimeBombs()) LoseByTimeBomb();
    ApplyWarningRule(leftTurn <= DataMaster::turnCountDown);
    ResetShuffleGauge();
    if (!isStageClear && leftTurn <= 0) {
        CancelUseItem();
        PlayWaitCheckGameOver();
    }
}

void GameMaster::LoseByTimeBomb() {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayBombSE(ToInt(DataMaster::BombType::BombXL));
    CancelUseItem();
    retryCount = -1;
    PlayWaitCheckGameOver();
}

void GameMaster::ApplyWarningRule(bool isLow) {
    if (!isLow) {
        if (isWarning) HideWarningEffect();
    } else if (isStageClear) {
        if (isWarning) HideWarningEffect();
    } else if (!isWarning) {
        ShowWarningEffect();
    }
}

void GameMaster::CountDownDangles() {
    UIManager* ui = UIManager::GetInstance();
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

platform::Node* GameMaster::TakeBombXLEffect() {
    if (bombXLPool == nullptr) return nullptr;
    platform::Node* effect = bombXLPool->Pop();
    if (effect != nullptr) bombXLEffectList.push_back(effect);
    return effect;
}

void GameMaster::ShowWarningEffect() {
    isWarning = true;
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->ShowWarning(limitType);
        if (limitType == DataMaster::LimitType::Turn && leftTurn == DataMaster::turnCountDown) {
            ui->ShowTimeWarnCharEffect();
        }
    }
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayWarningSE();
}

void GameMaster::HideWarningEffect() {
    isWarning = false;
    if (UIManager* ui = UIManager::GetInstance()) ui->HideWarning();
    if (AudioManager* audio = AudioManager::GetInstance()) audio->StopWarningSE();
}
