// GameMaster's end of play: closing the board, the bombs left on it going off after a clear, the
// fail with its count and the continue offer, and the continue itself.

#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowServices.h"
#include "flow/RankModeTable.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Audio;
using flow::Ui;
using Analytics = AnalyticsManager::AnalyticsType;

// The waits of ClearAllBombSequence. Three leftover bombs take 3 x (0.1 + 0.2) = 0.9 s, then 0.2 s
// to settle and 1.2 s of cleared board: GameClear comes 2.3 s after the board goes quiet. With no
// bombs left it comes after 1.4 s.
constexpr float leftoverPollSeconds = 0.2f;
constexpr float leftoverArmSeconds = 0.1f;
constexpr float leftoverBlastSeconds = 0.2f;
constexpr float leftoverSettleSeconds = 0.2f;
constexpr float clearShownSeconds = 1.2f;
// A continue paid with a video waits for the video to close.
constexpr float continueVideoSeconds = 0.5f;
constexpr float continueLimitSeconds = 0.2f;
constexpr float continueOpenSeconds = 0.8f;
constexpr float continueClockSeconds = 1.0f;
constexpr int continueTurns = 5;
constexpr int continueSeconds = 15;
// The time stage's start banner also announces the clock.
constexpr float timeStartBanner = 1.0f;
constexpr float turnStartBanner = 0.0f;
constexpr int testWinScore = 100;
constexpr int rankStageFloor = 9000;
// The package offer comes back after this many fails since the stage was started.
constexpr int packageOfferFails[] = {5, 10, 15};

// Without an AnalyticsManager the event is dropped silently, so callers need no check of their
// own.
void SendEvent(Analytics type, int option) {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) analytics->SendAnalyticsEvent(type, option, 0, 0, 0);
}

// Takes null, so a handle's Get() can be passed straight in even when its piece is gone.
bool IsLiveBomb(const Ball* piece) {
    return piece != nullptr && !piece->IsDead() && piece->BallType() == DataMaster::BallType::Bomb;
}

}  // namespace

void GameMaster::GameSetReady() { StartSequence(PlayGameSetReady(), "PlayGameSetReady"); }

// Both endings pass through here. isStageClear picks the branch, so it has to be set before the
// sequence starts. Input is closed and open popups are hidden first, so nothing can be played or
// bought while the result is worked out.
platform::Sequence GameMaster::PlayGameSetReady() {
    SetGamePlayable(false);
    UnMarkAll();
    Ui([](UIManager& ui) {
        ui.ClearChainEffect();
        ui.SetActiveBlackFrame(true);
        ui.SetActiveForceButtonEffect(false);
        ui.SetActiveTutorialFrame(false);
        ui.HideGamePauseUI();
        ui.HideItemInfoFrame();
    });
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
        player->HideItemAddPopup();
        player->HideChargePopup();
        player->HideCollectRewardPopup();
        player->HideTipPopup();
    }
    Ui([](UIManager& ui) { ui.SetActiveTimeUpText(false); });

    const int stage = CurrentStageNum();
    if (isStageClear) {
        platform::LogInfo("Stage " + std::to_string(stage) + ": cleared");
        if (aniTumbitTime != nullptr) aniTumbitTime->GetNode().SetActive(false);
        ClearAllBombPlay();
    } else {
        ++failCount;
        // Both counts go up before GameOver, because the package offer there compares
        // totalFailCount. Only failCount is written to the preferences here.
        ++totalFailCount;
        platform::LogInfo("Stage " + std::to_string(stage) + ": lost (" + std::to_string(failCount) + " fails counted)");
        platform::Preferences& prefs = platform::Scene::Current().Prefs();
        prefs.SetInt(PreferenceKeys::FailCount.name, failCount);
        prefs.Save();
        GameOver();
    }
    co_await platform::WaitFrame{};
}

void GameMaster::ClearAllBombPlay() { StartSequence(ClearAllBombSequence(), "ClearAllBombPlay"); }

// Turns the bombs still on the board into a last round of blasts, then shows the cleared board and
// hands over to GameClear. It first waits until no bomb or destroy step is running, looking again
// every 0.2 s, so its blasts don't mix with those of the last move.
platform::Sequence GameMaster::ClearAllBombSequence() {
    while (isBombPlaying || isDestroyPlaying) co_await platform::WaitSeconds{leftoverPollSeconds};

    // The black frame is lifted only when there is a bomb to watch. It is put back after the
    // blasts in either case.
    bool isPushed = false;
    for (const BallHandle& handle : ballList) {
        if (!IsLiveBomb(handle.Get())) continue;
        bombList.push_back(handle);
        isPushed = true;
    }
    if (isPushed) Ui([](UIManager& ui) { ui.SetActiveBlackFrame(false); });
    // The last pushed goes first; each goes off without waiting for the last one's effects.
    while (!bombList.empty()) {
        const BallHandle handle = bombList.back();
        bombList.pop_back();
        // Checked again on its turn: an earlier blast may have taken this bomb since it was
        // listed. Handles are kept instead of pointers because pieces can go during the waits.
        if (!IsLiveBomb(handle.Get())) continue;
        SetBombArea(handle.Get());
        co_await platform::WaitSeconds{leftoverArmSeconds};
        // The model comes from selectBomb, not from the handle, so SetBombArea for this bomb has
        // to come before.
        Bomb(GetBombModel(selectBomb));
        co_await platform::WaitSeconds{leftoverBlastSeconds};
        DisableBombArea(handle.Get());
    }
    co_await platform::WaitSeconds{leftoverSettleSeconds};

    Ui([](UIManager& ui) { ui.SetActiveBlackFrame(true); });
    for (const BallHandle& handle : ballList) {
        if (Ball* piece = handle.Get()) piece->SetEnableSE(false);
    }
    Audio([](AudioManager& audio) {
        audio.StopBgm();
        audio.PlayFeverOverSE();
    });
    if (objPhysicFrames != nullptr) objPhysicFrames->SetActive(false);
    for (platform::Node* frame : objBGFrames) {
        if (frame != nullptr) frame->SetActive(false);
    }
    co_await platform::WaitSeconds{clearShownSeconds};

    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    // Read only after the last blast and the waits, so points added meanwhile are in the score
    // drawn.
    const int score = player != nullptr ? player->Score() : 0;
    Ui([score](UIManager& ui) { ui.DrawScore(score); });
    GameClear();
}

void GameMaster::GameOver() { StartSequence(PlayGameOver(), "PlayGameOver"); }

// Two endings. A negative retryCount clears the effects, hides the board frames and shows the game
// over screen with no offer. Otherwise the board is left standing behind the continue offer, since
// play may resume on it.
platform::Sequence GameMaster::PlayGameOver() {
    IsGameMode = false;
    Audio([](AudioManager& audio) { audio.StopBgm(); });
    Ui([](UIManager& ui) {
        ui.SetActiveAllBlackFrame(false);
        ui.SetActiveBlackFrame(true);
    });

    if (retryCount < 0) {
        Audio([](AudioManager& audio) { audio.PlayFailBgm(); });
        Ui([](UIManager& ui) {
            ui.SetComboEffect(false, 0);
            ui.ClearAllScoreUI();
            ui.ClearAllReleaseEffect();
        });
        ClearAllDestroyEffect();
        ClearAllBombEffect();
        if (objPhysicFrames != nullptr) objPhysicFrames->SetActive(false);
        for (platform::Node* frame : objBGFrames) {
            if (frame != nullptr) frame->SetActive(false);
        }
        co_await platform::WaitRealSeconds{0.0f};
        Ui([](UIManager& ui) { ui.ShowGameOverUI(); });
        // Leaving here keeps the game over event, the continue offer and the package offer out of
        // this ending.
        co_return;
    }

    SendEvent(Analytics::stage_Gameover, CurrentStageNum());
    Audio([](AudioManager& audio) { audio.PlayContinueBgm(); });
    co_await platform::WaitRealSeconds{0.0f};
    // The stage's best combo stays on screen behind the offer.
    if (isComboMode && comboCountTemp > 0) Ui([this](UIManager& ui) { ui.SetComboEffect(true, comboCountTemp); });
    Ui([this](UIManager& ui) { ui.ShowGameContinueUI(limitType, DataMaster::RankGameType::End, 0, 0); });
    CheckTotalCheckRecommand();
}

// The match is exact, so the popup comes on fails 5, 10 and 15 but not on 6 or 16. A fail that
// ends without a continue offer doesn't get here, even if its count matches.
void GameMaster::CheckTotalCheckRecommand() {
    for (const int fails : packageOfferFails) {
        if (totalFailCount != fails) continue;
        if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowPackageRecommandPopup();
        return;
    }
}

// The guard works by name: the string asked for here must stay the one given to StartSequence
// below. It holds for the whole of PlayContinue, about 2 s, or 2.5 s with isDelay.
void GameMaster::Continue(bool isDelay) {
    // A video that completes while a gold continue is under way (or the other way round) pays
    // for one continue only.
    if (IsRunning("PlayContinue")) {
        platform::LogWarning("GameMaster: a continue is already under way; the second is not taken");
        return;
    }
    StartSequence(PlayContinue(isDelay), "PlayContinue");
}

// Reopens the failed board in steps: the limit is refilled and drawn at once, input opens 1 s
// later, and the clock is started 1 s after that. On a time stage the player thus sees 15 seconds
// and can already move before TimeCounter is called.
platform::Sequence GameMaster::PlayContinue(bool isDelay) {
    if (isDelay) co_await platform::WaitSeconds{continueVideoSeconds};

    ++retryCount;
    Ui([](UIManager& ui) {
        ui.HideGameContinueUI();
        ui.SetActiveAllBlackFrame(false);
    });
    Audio([](AudioManager& audio) { audio.StopBgm(); });
    ResetItemCountText();
    // The limit is set to these, not added to what was left.
    if (limitType == DataMaster::LimitType::Time) {
        leftTime = continueSeconds;
        Ui([](UIManager& ui) {
            ui.DrawTimeCount(continueSeconds);
            ui.ShowStartUI(timeStartBanner);
        });
    } else if (limitType == DataMaster::LimitType::Turn) {
        // The turn stage's banner waits until input is about to open, unlike the time stage's,
        // which is shown together with the new limit.
        leftTurn = continueTurns;
        Ui([](UIManager& ui) { ui.DrawLeftTurn(continueTurns); });
    }
    co_await platform::WaitSeconds{continueLimitSeconds};

    // Called on each continue, whether or not isDelay is set.
    if (AdManager* ads = AdManager::GetInstance()) ads->OnFinishedRewardAd();
    co_await platform::WaitSeconds{continueOpenSeconds};

    PlayGameMusic();
    if (limitType == DataMaster::LimitType::Turn) Ui([](UIManager& ui) { ui.ShowStartUI(turnStartBanner); });
    SetGamePlayable(true);
    // Undoes what the end of play left behind: PlayGameOver switched IsGameMode off. Both flags
    // are set before the counters start and the goals are checked.
    isStageClear = false;
    IsGameMode = true;
    Ui([](UIManager& ui) { ui.SetActiveForceButtonEffect(false); });
    ScoreCounter();
    ResetFindMatchWaitTime(false);
    if (isComboMode && comboCountTemp > 0) {
        // The combo step adds one: the stage's best combo is back on.
        comboCount = comboCountTemp - 1;
        comboTimeCounter = comboTimeMax;
        StopSequence("ComboCounter");
        StartSequence(ComboCounter(), "ComboCounter");
    }
    CheckCompleteAllGoal();
    co_await platform::WaitSeconds{continueClockSeconds};

    TimeCounter();
    if (bossBall) Ui([this](UIManager& ui) { ui.SetBosssGoalUI(leftBoss, bossHp); });
    // A mode with no entry in the rank table gives null, and no continue event is sent.
    if (const flow::RankModeEntry* mode = flow::RankMode(rankGameType)) SendEvent(mode->continueEvent, 0);
}

// Does nothing once the stage is cleared, so a repeated call can't finish it twice. Stage 8999
// ends as a normal clear, stage 9000 as a rank game.
void GameMaster::TestWin() {
    if (isStageClear) return;
    AddScore(testWinScore);
    if (CurrentStageNum() >= rankStageFloor) {
        FinishRankGame();
    } else {
        PlayStageClear();
    }
}
