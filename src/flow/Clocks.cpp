// GameMaster's clocks: the game clock on real time (the idle hint, bomb fusion, blinks and a time
// stage's seconds), the shown score catching up, and the combo window of time stages.

#include <algorithm>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"

namespace {

// While input is closed or the step is cleared the clock only idles, in cycles of a second.
constexpr float idleCycleSeconds = 1.0f;
// A playing cycle: half a second, the fusion check, half a second, the tick.
constexpr float halfCycleSeconds = 0.5f;
constexpr float scorePeriodSeconds = 0.04f;
constexpr float comboTickSeconds = 0.05f;
// The idle-hint countdown's moments: the no-move check, then the hint.
constexpr int noMoveCheckAt = 5;
constexpr int hintAt = 3;
// A normal boss blinks when a draw in [0, 3) gives 1.
constexpr int bossBlinkDraws = 3;
constexpr int bossBlinkHit = 1;

}  // namespace

// The score display catches up by the steps of the clear popup's count-up.
int GameMaster::ScoreStep(int gap) { return UIManager::ScoreUpStep(gap); }

void GameMaster::TimeCounter() {
    StopSequence("TimeCounter");
    StartSequence(TimeCounterSequence(), "TimeCounter");
}

void GameMaster::ScoreCounter() {
    StopSequence("ScoreCounter");
    StartSequence(ScoreCounterSequence(), "ScoreCounter");
}

platform::Sequence GameMaster::TimeCounterSequence() {
    // A time bomb that went off on a tick keeps the stage lost until the clock starts again.
    bool isTimeBombOut = false;
    while (IsGameMode) {
        if (!isPlayable || isStageClear) {
            co_await platform::WaitRealSeconds{idleCycleSeconds};
            continue;
        }
        co_await platform::WaitRealSeconds{halfCycleSeconds};
        if (!isStageClear && !IsTutorialMission && !isBombPlaying && !isWaitGameOver) CheckBombFusion();
        co_await platform::WaitRealSeconds{halfCycleSeconds};

        if (!IsTutorialMission && !isBombPlaying && !isDestroyPlaying) TickIdleHint();
        BlinkOnTick();
        if (limitType == DataMaster::LimitType::Time && TickSeconds(isTimeBombOut)) co_return;
    }
}

void GameMaster::TickIdleHint() {
    if (autoFindTime < 0) {
        RecheckHint();
        return;
    }
    const int before = autoFindTime--;
    if (before == hintAt) {
        PlayAutoFindMatchBall();
    } else if (before == noMoveCheckAt) {
        PlayFindNotAbleConnect();
    } else if (autoFindTime < 0) {
        RecheckHint();
    }
}

void GameMaster::RecheckHint() {
    if (static_cast<int>(recommandList.size()) <= matchSuccessCount) return;
    if (!IsMatchedBalls(recommandList.front().Get())) PlayAutoFindMatchBall();
}

void GameMaster::BlinkOnTick() {
    Ball* boss = bossBall.Get();
    const bool isPlainBoss = boss != nullptr && boss->bossType == DataMaster::BossType::Normal &&
                             boss->BombType() == DataMaster::BombType::End;
    if (isPlainBoss && rand.Next(0, bossBlinkDraws) == bossBlinkHit) {
        boss->BlinkEye();
    }
    for (const BallHandle& handle : ballList) {
        Ball* piece = handle.Get();
        if (piece != nullptr && piece->timeCount > 0) piece->BlinkEye();
    }
}

bool GameMaster::TickSeconds(bool& isTimeBombOut) {
    if (leftTime > 0) {
        --leftTime;
        CountDownDangles();
        if (!isStageClear && CountDownTimeBombs()) isTimeBombOut = true;
        if (isTimeBombOut && isPlayable && !isWaitGameOver && IsGameMode) LoseByTimeBomb();
    }
    if (UIManager* ui = UIManager::GetInstance()) ui->DrawTimeCount(leftTime);
    ApplyWarningRule(leftTime <= DataMaster::timeCountDown);
    if (isStageClear || leftTime > 0) return false;
    CancelUseItem();
    PlayWaitCheckGameOver();
    return true;
}

platform::Sequence GameMaster::ScoreCounterSequence() {
    while (IsGameMode) {
        UIManager* ui = UIManager::GetInstance();
        const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
        if (ui != nullptr && player != nullptr) {
            const int score = player->Score();
            const int shown = ui->UiScore();
            if (shown < score) {
                ui->DrawScoreWithEffect(ScoreStep(score - shown));
            } else if (score < shown) {
                ui->DrawScore(score);
            }
        }
        co_await platform::WaitSeconds{scorePeriodSeconds};
    }
}

platform::Sequence GameMaster::ComboCounter() {
    UIManager* ui = UIManager::GetInstance();
    const bool isComboRank = rankGameType == DataMaster::RankGameType::Combo;
    ++comboCount;
    if (comboCount > comboCountTemp) {
        comboCountTemp = comboCount;
        if (isComboRank && ui != nullptr) ui->SetTargetRankCombo(comboCount);
    }
    if (comboCount > 0) {
        if (comboGoalCountMax > 0 || isComboRank) {
            if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayComboSE(comboCount - 1);
        }
        if (ui != nullptr) ui->SetComboEffect(true, comboCount);
    }
    if (rankGameType == DataMaster::RankGameType::End) CheckCompleteAll();

    // The window freezes while input is closed.
    while (comboTimeCounter > 0) {
        co_await platform::WaitSeconds{comboTickSeconds};
        if (isPlayable) --comboTimeCounter;
    }

    // After a continue or a time bomb's loss the best combo of the stage stays on.
    comboCount = retryCount == 0 ? 0 : std::max(comboCountTemp, 0);
    if (leftTime > 0) {
        if (UIManager* shown = UIManager::GetInstance()) shown->SetComboEffect(false, 0);
    }
}
