// GameMaster's rank modes: the goal panel's target and best displays, the finish when the limit
// runs out (one continue, then the result), the result with its record, and the leaderboard of
// the running mode.

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "flow/FlowServices.h"
#include "flow/RankModeTable.h"
#include "platform/Node.h"
#include "services/AnalyticsManager.h"
#include "services/GPGManager.h"

namespace {

using flow::Audio;
using flow::Ui;
using Mode = DataMaster::RankGameType;

constexpr float finishDimSeconds = 0.5f;
constexpr float finishTextSeconds = 1.5f;
constexpr float recordEffectSeconds = 0.5f;
// The survive counter starts at level 1 and this score; no mode shows it.
constexpr int surviveStartLevel = 1;
constexpr int surviveStartScore = 250;
// The long-link gauge of the link modes before the first link: 0 of 3.
constexpr int firstLinkGaugeTarget = 3;

// Without a player manager the record reads as 0, so a result above 0 then counts as a new best.
int Record(Mode mode) {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    return player != nullptr ? player->RankRecord(mode) : 0;
}

bool IsLinkMode(Mode mode) { return mode == Mode::TurnLink || mode == Mode::TimeLink; }
bool IsScoreMode(Mode mode) { return mode == Mode::TurnScore || mode == Mode::TimeScore; }

}  // namespace

// The one number a rank mode is judged by. The continue popup, the leaderboard and the stored
// record all take it from here, so they cannot disagree on what is measured.
int GameMaster::RankMetric() const {
    switch (rankGameType) {
        case Mode::TurnScore:
        case Mode::TimeScore: {
            const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
            return player != nullptr ? player->Score() : 0;
        }
        case Mode::TurnLink:
        case Mode::TimeLink: return maxLinkCount;
        case Mode::Combo: return comboCountTemp;
        case Mode::End: return 0;
    }
    // Reached only by a value outside the enum; the cases above cover the named modes.
    return 0;
}

// Sets up every mode's panel, not just the running one's. Each refresh checks the mode itself and
// falls back to a best of 0 when the panel is not its own.
void GameMaster::ResetRankScoreCountUI() {
    RefreshTargetRankScoreUI();
    RefreshTargetRankLinkUI();
    Ui([](UIManager& ui) { ui.SetTargetRankRush(surviveStartLevel, surviveStartScore); });
    RefreshTargetRankComboUI();
}

void GameMaster::RefreshTargetRankScoreUI() {
    // Without the mode check a link or combo record would appear as the best score.
    const int best = IsScoreMode(rankGameType) ? Record(rankGameType) : 0;
    Ui([best](UIManager& ui) {
        ui.SetTargetRankScore(0);
        ui.SetBestRankScore(best);
    });
}

void GameMaster::RefreshTargetRankLinkUI() {
    const bool isLinkMode = IsLinkMode(rankGameType);
    const int best = isLinkMode ? Record(rankGameType) : 0;
    Ui([isLinkMode, best](UIManager& ui) {
        ui.SetTargetRankLink(0);
        // The gauge is touched in link modes only; elsewhere it keeps its state while the target
        // and best still go to 0.
        if (isLinkMode) {
            ui.SetActiveOverLinkGauge(true);
            ui.SetOverLinkGauge(0, firstLinkGaugeTarget);
            ui.SetOverLinkGaugeIconRank();
        }
        ui.SetBestRankLink(best);
    });
}

void GameMaster::RefreshTargetRankComboUI() {
    const int best = rankGameType == Mode::Combo ? Record(rankGameType) : 0;
    Ui([best](UIManager& ui) {
        ui.SetTargetRankCombo(0);
        ui.SetBestRankCombo(best);
    });
}

// Starts the finish and returns at once; the caller does not wait for it.
void GameMaster::FinishRankGame() { StartSequence(PlayFinishRankGame(), "PlayFinishRankGame"); }

// Shuts the board, dims for 0.5 seconds, shows the finish text for 1.5, then offers the continue
// or goes on to the result, 2 seconds after the start.
platform::Sequence GameMaster::PlayFinishRankGame() {
    // Set before the first wait: from here the pause button does nothing and PlayWaitCheckGameOver
    // returns at once, so the stage cannot be lost a second time during the texts.
    isStageClear = true;
    SetGamePlayable(false);
    HideWarningEffect();
    Ui([](UIManager& ui) {
        ui.ClearChainEffect();
        ui.SetActiveForceButtonEffect(false);
        ui.SetActiveBlackFrame(true);
    });
    co_await platform::WaitSeconds{finishDimSeconds};

    Audio([](AudioManager& audio) { audio.PlayClearSE(); });
    Ui([](UIManager& ui) { ui.SetRankGameWinTextAnim(true); });
    co_await platform::WaitSeconds{finishTextSeconds};

    Ui([](UIManager& ui) {
        ui.SetActiveRankGameWinText(false);
        ui.SetComboEffect(false, 0);
    });
    // One continue a rank stage: once it is used, or lost, the result follows.
    if (retryCount != 0) {
        // In a rank mode giving up runs no game over: it hides the continue popup, lifts the black
        // frame and calls ClearAllBombPlay.
        OnClickedGiveUpButton();
        co_return;
    }
    const int best = Record(rankGameType);
    const int metric = RankMetric();
    Ui([this, best, metric](UIManager& ui) { ui.ShowGameContinueUI(limitType, rankGameType, best, metric); });
}

void GameMaster::PlayRankGameResultEffect() { StartSequence(RankGameResultSequence(), "PlayRankGameResultEffect"); }

// Posts the result to the leaderboard and analytics, then compares it with the stored record. The
// leaderboard gets every result, also one below the player's own best.
platform::Sequence GameMaster::RankGameResultSequence() {
    const flow::RankModeEntry* mode = flow::RankMode(rankGameType);
    // A numbered stage has no row, so nothing is posted or shown for it.
    if (mode == nullptr) co_return;
    const int metric = RankMetric();
    // Read before SetRankScore below, so that the popup can show the old record beside the new
    // result.
    const int record = Record(rankGameType);
    if (GPGManager* service = GPGManager::GetInstance()) (service->*mode->addScoreToLeaderBoard)(metric);
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) analytics->SendAnalyticsEvent(mode->clearEvent, 0, 0, 0, 0);

    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const Mode type = rankGameType;
    // Equal is no record: the old one stands.
    if (metric > record) {
        Audio([](AudioManager& audio) { audio.PlayGradeUpSE(); });
        if (player != nullptr) player->SetRankScore(type, metric);
        Ui([type, metric, record](UIManager& ui) { ui.ShowRankStageClearUI(type, true, metric, record); });
        if (player != nullptr) player->ShowHeartUI();
        co_await platform::WaitSeconds{recordEffectSeconds};
        if (objMissionClearEffect != nullptr) objMissionClearEffect->SetActive(true);
    } else {
        Audio([](AudioManager& audio) { audio.PlayRankWinBgm(); });
        Ui([type, metric, record](UIManager& ui) { ui.ShowRankStageClearUI(type, false, metric, record); });
        if (player != nullptr) player->ShowHeartUI();
    }
}

// Does nothing outside the rank modes or without the service; the table picks the leaderboard of
// the running mode.
void GameMaster::OnClickedShowMyRankButton() {
    const flow::RankModeEntry* mode = flow::RankMode(rankGameType);
    GPGManager* service = GPGManager::GetInstance();
    if (mode != nullptr && service != nullptr) (service->*mode->showLeaderBoard)();
}
