// GameMaster's end of a mission step: the stage-clear sequence up to the next step or the limit
// bonus, and the game-over wait that lets running blasts finish before the stage is lost.

#include <string>

#include "board/GameMaster.h"
#include "flow/FlowServices.h"
#include "platform/Log.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Ui;

constexpr float clearSettleSeconds = 0.2f;
constexpr float clearPollSeconds = 0.2f;
constexpr float levelUpSeconds = 0.75f;
constexpr float nextStepSeconds = 0.5f;
constexpr float lastStepDimSeconds = 0.5f;
constexpr float gameOverPollSeconds = 0.1f;
constexpr float gameOverGraceSeconds = 1.0f;
// Stage numbers from here on are the rank modes.
constexpr int rankStageFloor = 9000;

}  // namespace

void GameMaster::PlayStageClear() { StartSequence(StageClearSequence(), "PlayStageClear"); }

platform::Sequence GameMaster::StageClearSequence() {
    platform::LogInfo("Stage " + std::to_string(CurrentStageNum()) + ": every goal of mission step " +
                      std::to_string(missionStep) + " is met");
    isStageClear = true;
    SetGamePlayable(false);
    HideWarningEffect();
    Ui([](UIManager& ui) {
        ui.ClearChainEffect();
        ui.SetActiveForceButtonEffect(false);
        ui.SetComboEffect(false, 0);
        ui.SetActiveTutorialFrame(false);
        ui.SetActiveAllMissionClearMark(true);
    });
    co_await platform::WaitSeconds{clearSettleSeconds};
    // A clear never cuts a blast or a pop short.
    while (isBombPlaying || isDestroyPlaying) co_await platform::WaitSeconds{clearPollSeconds};

    if (missionStep < missionStepMax) {
        flow::Audio([](AudioManager& audio) { audio.PlayClearSE(); });
        Ui([](UIManager& ui) { ui.SetActiveLevelUpText(true); });
        co_await platform::WaitSeconds{levelUpSeconds};
        Ui([](UIManager& ui) {
            ui.SetActiveBlackFrame(false);
            ui.SetActiveLevelUpText(false);
        });
        co_await platform::WaitSeconds{nextStepSeconds};
        NextMission();
        co_return;
    }
    // The last step: the limit bonus and its bombs, then the end of play.
    Ui([](UIManager& ui) { ui.SetActiveBlackFrame(true); });
    co_await platform::WaitSeconds{lastStepDimSeconds};
    co_await PlayLimitBonus();
}

void GameMaster::PlayWaitCheckGameOver() {
    // One wait at a time: a time bomb on the last turn loses the stage once. A step already
    // cleared is never lost.
    if (isWaitGameOver || isStageClear) return;
    StartSequence(WaitCheckGameOverSequence(), "PlayWaitCheckGameOver");
}

platform::Sequence GameMaster::WaitCheckGameOverSequence() {
    isWaitGameOver = true;
    if (!checkList.empty()) UnMarkAll();
    ResetFindMatchWaitTime(false);
    while (isBombPlaying || isDestroyPlaying) co_await platform::WaitSeconds{gameOverPollSeconds};
    co_await platform::WaitSeconds{gameOverGraceSeconds};

    // The last blast may have met every goal after all.
    CheckCompleteAllGoal();
    isWaitGameOver = false;
    if (isStageClear) co_return;

    HideWarningEffect();
    Ui([](UIManager& ui) { ui.DrawLeftTurn(0); });
    const int stage = CurrentStageNum();
    if (!isClearAllStarGoal) {
        // A clear-all goal still open cannot be met by a continue.
        retryCount = -1;
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
            analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::stage_Gameover, stage, 0, 0, 0);
        }
    }
    if (stage >= rankStageFloor) {
        FinishRankGame();
    } else {
        GameSetReady();
    }
}
