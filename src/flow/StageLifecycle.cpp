// GameMaster's stage lifecycle: the stage start and retry, each mission step's start sequence, the
// music, pause and resume, and the teardown when the player leaves the stage.

#include <array>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowServices.h"
#include "flow/RankModeTable.h"
#include "lobby/MenuManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Audio;
using flow::Db;
using flow::Ui;
using Analytics = AnalyticsManager::AnalyticsType;

constexpr float laterStepDelay = 1.5f;
constexpr float firstStepIntro = 1.5f;
constexpr float rankStepIntro = 0.5f;
constexpr float dropsDelay = 0.5f;
constexpr float bannerDelay = 1.0f;
constexpr float allClearBlockDelay = 0.5f;
// The start banner's mode: the time stage's banner also announces the clock.
constexpr float timeStartBanner = 1.0f;
constexpr float turnStartBanner = 0.0f;

// Drops the event quietly when there is no analytics manager.
void SendEvent(Analytics type, int option) {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(type, option, 0, 0, 0);
    }
}

}  // namespace

// Resets the state of a fresh start, works out the mode from the stage number and enters the road
// that Retry also takes. The mode has to be set before StartStageRoad, as the start sequence
// branches on it.
void GameMaster::StartGame() {
    // Sequences left from the stage before would otherwise go on working on the new one.
    StopAllSequences();
    ResetMissionStepUI();
    Ui([](UIManager& ui) { ui.Init(); });

    const int stage = CurrentStageNum();
    const platform::Preferences& prefs = platform::Scene::Current().Prefs();
    IsNewStageClear = prefs.GetInt(PreferenceKeys::StageStarName(stage), 0) == 0;
    // Only a stage not yet cleared goes on with the stored fail count. A cleared one starts from 0
    // and leaves the stored count alone.
    failCount = IsNewStageClear ? prefs.GetInt(PreferenceKeys::FailCount.name, 0) : 0;
    totalFailCount = 0;
    IsTutorialMission = false;
    isBonusRetry = false;

    Audio([](AudioManager& audio) { audio.StopBgm(); });
    if (AdManager* ads = AdManager::GetInstance()) ads->HideBannerAD();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
        player->SetIsBackKeyBlock(false);
        player->SetIsGaming(true);
        player->InitDailyCountTemp();
    }

    // The offset from the base is the mode's value: base + 0 is the first mode, base + 4 the
    // fifth. A stage below the base gives a negative offset and base + 5 equals End, so both count
    // as numbered stages.
    const int rankIndex = stage - DataMaster::rankStageBase;
    rankGameType = rankIndex >= 0 && rankIndex < ToInt(DataMaster::RankGameType::End)
                       ? static_cast<DataMaster::RankGameType>(rankIndex)
                       : DataMaster::RankGameType::End;
    Ui([stage](UIManager& ui) {
        ui.MoveDefaultDepthForceButton();
        ui.SetMissionNum(stage);
    });
    StartStageRoad();
}

void GameMaster::StartNextStage() {
    StartGame();
    if (AdManager* ads = AdManager::GetInstance()) ads->PreLoadNativeAds();
}

// Goes back to the first step without the rest of StartGame: the mode, the new-clear flag and the
// bonus-retry flag stay as they were. That is why the clear code checks the stored star and not
// the flag alone.
void GameMaster::Retry() {
    StopAllSequences();
    ResetMissionStepUI();
    Ui([](UIManager& ui) { ui.Init(); });
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->InitStageInfo(CurrentStageNum());
    IsTutorialMission = false;
    StartStageRoad();
}

void GameMaster::StartStageRoad() {
    // The tutorial starts first, so that its first step holds the stage before the start
    // sequence's first step looks.
    const MenuManager* menu = MenuManager::GetInstance();
    // A debug start skips the tutorial call altogether and goes straight to the start sequence.
    const bool isDebugStart = menu != nullptr && menu->debugMode;
    // When StartStageTutorial returns false, the start sequence is not begun from here.
    if (!isDebugStart && !StartStageTutorial()) return;
    StartProcess();
}

void GameMaster::DropReadyItems() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    for (int slot = 0; slot < PlayerInfoManager::readyItemCount; ++slot) player->SetReadyItem(slot, false);
}

// missionStep counts from 0 and missionStepMax is the last step's index, so a one-step stage has
// 0. With no database the stage is treated as having one step.
void GameMaster::ResetMissionStepUI() {
    missionStep = 0;
    const DBManager* db = Db();
    missionStepMax = db != nullptr ? db->GetStepCount(CurrentStageNum()) : 0;
    Ui([this](UIManager& ui) { ui.SetMissionStepUI(0, missionStepMax); });
}

void GameMaster::StartProcess() { StartSequence(StartProcessSequence(), "StartProcess"); }

// Builds the step, lets the pieces in and opens play at the end. The waits add up to 3 seconds on
// a numbered stage's first step (1.5 + 0.5 + 1), 2.5 in a rank mode (0.5 + 0.5 + 0.5 + 1) and 3 on
// later steps. An open clear-all goal adds 0.5.
platform::Sequence GameMaster::StartProcessSequence() {
    PrepareStep();
    if (missionStep > 0) {
        co_await platform::WaitSeconds{laterStepDelay};
        if (objGroundBrake != nullptr) objGroundBrake->SetActive(false);
    } else {
        PlayFirstStepScenery();
        co_await platform::WaitSeconds{0.0f};
    }

    SetConvertibleSector();
    // Runs as a sequence of its own: this one goes on without waiting for it to end.
    StartSequence(CreateBalls(), "CreateBalls");
    if (missionStep == 0) {
        PlayGameMusic();
        // Done on the first step only, so that later steps go on with the limit NextMission
        // carried over.
        ResetGameLimiter();
        if (rankGameType == DataMaster::RankGameType::End) {
            SendEvent(Analytics::stage_Start, CurrentStageNum());
            Ui([this](UIManager& ui) { ui.ShowMissionPlayInfo(missionStep, false); });
            co_await platform::WaitSeconds{firstStepIntro};
        } else {
            co_await platform::WaitSeconds{rankStepIntro};
            if (const flow::RankModeEntry* mode = flow::RankMode(rankGameType)) SendEvent(mode->startEvent, 0);
            co_await platform::WaitSeconds{rankStepIntro};
        }
    } else {
        HideMapTypeDummy();
    }

    // The isClear flags are false while their goal is open, so a step without an open boss goal
    // makes no boss.
    if (!isClearBossGoal) CreateBossBall();
    DropStartDrops();
    co_await platform::WaitSeconds{dropsDelay};

    missionArrayTemp = UIManager::GetMissionTypeArray(CurrentStageNum(), missionStep);
    SetDangleHiddenBalls();
    if (missionStep > 0) HideMapTypeDummy();
    co_await platform::WaitSeconds{bannerDelay};

    // During a tutorial mission neither the start banner comes up nor the black frame goes away
    // here.
    if (!IsTutorialMission) {
        const float banner = limitType == DataMaster::LimitType::Time ? timeStartBanner : turnStartBanner;
        Ui([banner](UIManager& ui) {
            ui.SetActiveBlackFrame(false);
            ui.ShowStartUI(banner);
        });
    }
    if (!isClearAllStarGoal) {
        if (objAllClearBlockTop != nullptr) objAllClearBlockTop->SetActive(false);
        if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(true);
        Audio([](AudioManager& audio) { audio.PlayColorLightSE(); });
        co_await platform::WaitSeconds{allClearBlockDelay};
        if (objAllClearBlockTop != nullptr) objAllClearBlockTop->SetActive(true);
    }
    co_await platform::WaitSeconds{0.0f};

    OpenPlay();
}

// Clears the last step's mark, runs Init and then places the step's fixed pieces, all before the
// start sequence's first wait. The buttons and step display come last.
void GameMaster::PrepareStep() {
    Ui([](UIManager& ui) { ui.SetActiveAllMissionClearMark(false); });
    Init();
    Ui([this](UIManager& ui) { ui.SetPosCountSlots(missionStep); });

    // Walls, clouds and key boxes first: a breakable wall links to the key box on its cell.
    const DBManager* db = Db();
    // With no database the step gets a wall count of 0.
    CreateWall(db != nullptr ? db->GetWallCount(CurrentStageNum(), missionStep) : 0);
    CreateCloud();
    CreateGoldKeyBlock();
    CreateBreakWall();
    CreateDangleBlock();
    SetBallTypePercent();

    Ui([this](UIManager& ui) {
        for (int slot = 0; slot < PlayerInfoManager::itemCount; ++slot) ui.SetItemButton(slot, true);
        ui.SetActiveForceButton(true);
        ui.SetMissionStepUI(missionStep, missionStepMax);
        ui.ShowRankTopMark(rankGameType != DataMaster::RankGameType::End);
        ui.SetJumpButtonUI(false);
    });
}

void GameMaster::PlayFirstStepScenery() {
    if (aniMainCam != nullptr) aniMainCam->Play("Main_Cam0", 0, 0.0f);
    if (aniMainBg != nullptr) {
        // A stage of one step shows the last step's background from the first frame.
        if (missionStepMax == 0) {
            aniMainBg->Play("Main_Bg2", 0, 1.0f);
        } else {
            aniMainBg->Play("Main_Bg0", 0, 0.0f);
        }
    }
    HideMapTypeDummy();
    Ui([](UIManager& ui) { ui.SetActiveBlackFrame(true); });
}

// How many drops of each cover kind enter at the start, indexed by kind. A step without a drop
// goal gets zeros, and without a database the full goal counts are used.
std::array<int, GameMaster::dropCoverKinds> GameMaster::StartDropCounts() const {
    if (dropGoalCount <= 0) return {};
    const DBManager* db = Db();
    if (db == nullptr) return {dropGoalCountAll, dropCoverGoalCountAll, dropCover2GoalCountAll};
    // For a goal of 5, a start count of 2 lets 2 in, while 0 or a negative count lets in all 5.
    const int stage = CurrentStageNum();
    // A start count of 0 lets every drop of the cover kind in at once.
    const auto count = [](int startCount, int goalCount) { return startCount > 0 ? startCount : goalCount; };
    return {count(db->GetDropStartCount(stage, missionStep), dropGoalCountAll),
            count(db->GetDropCoverStartCount(stage, missionStep), dropCoverGoalCountAll),
            count(db->GetDropCover2StartCount(stage, missionStep), dropCover2GoalCountAll)};
}

void GameMaster::DropStartDrops() {
    const std::array<int, dropCoverKinds> counts = StartDropCounts();
    // The index into the counts is also the cover kind handed to CreateDropBall, so both must keep
    // the same order.
    for (int cover = 0; cover < dropCoverKinds; ++cover) {
        for (int i = 0; i < counts[static_cast<std::size_t>(cover)]; ++i) CreateDropBall(cover);
    }
}

// The last act of the start sequence: from here the pause handlers react and the hint time starts
// from its full value.
void GameMaster::OpenPlay() {
    if (isBonusRetry) {
        // Cleared before the item is added, so one bonus retry gives one item. Retry leaves the
        // flag set, which is how it gets here.
        isBonusRetry = false;
        AddExtraAdItem();
    }
    // A tutorial mission reaches this point with the board still shut by this code, though
    // IsGameMode is set for it too.
    if (!IsTutorialMission) SetGamePlayable(true);
    IsGameMode = true;
    ScoreCounter();
    ResetFindMatchWaitTime(false);
    autoFindTime = autoFindTimeMax;
    TimeCounter();
}

void GameMaster::PlayGameMusic() {
    // A combo stage plays to its combo sounds alone.
    if (goalTypes.Contains(DataMaster::GoalType::Combo)) return;
    Audio([](AudioManager& audio) { audio.PlayMainGameBgm(); });
}

// A second pause, or one while the board is already shut, stops at the first check and opens no
// popup.
void GameMaster::Pause() {
    if (!isPlayable) return;
    isPlayable = false;
    if (IsTutorialMission) Ui([](UIManager& ui) { ui.SetActiveTutorialFrame(false); });
    if (MenuManager* menu = MenuManager::GetInstance()) {
        menu->SetOptionMusicButtonSprite();
        menu->SetOptionSEButtonSprite();
    }
    Ui([](UIManager& ui) { ui.ShowGamePauseUI(); });
}

// Undoes Pause: reopens the board and brings back the tutorial frame that Pause hid.
void GameMaster::Resume() {
    isPlayable = true;
    if (IsTutorialMission) Ui([](UIManager& ui) { ui.SetActiveTutorialFrame(true); });
    Ui([](UIManager& ui) { ui.HideGamePauseUI(); });
}

void GameMaster::OnClickedPauseButton() {
    // Refused before OpenPlay has run and after the stage is cleared.
    if (IsGameMode && !isStageClear) Pause();
}

void GameMaster::OnClickedResumeButton() {
    // GameClear has ended the stage by then, so the button no longer touches the board.
    if (!IsGameMode) return;
    // A pause that a clear overtook (paused in the game-over wait) only closes: the clear keeps
    // the board shut until it is done.
    if (isStageClear) {
        Ui([](UIManager& ui) { ui.HideGamePauseUI(); });
        return;
    }
    Resume();
}

// Acts only when the application goes to the background. Coming back resumes nothing: the pause
// popup waits for the resume button.
void GameMaster::OnApplicationPause(bool pauseState) {
    if (!pauseState || !isPlayable || !IsGameMode) return;
    if (objTouchBlockInvisibleFrame != nullptr) objTouchBlockInvisibleFrame->SetActive(false);
    if (objTouchBlockBlackFrame != nullptr) objTouchBlockBlackFrame->SetActive(false);
    if (!isStageClear) Pause();
}

// Leaves the stage in the reverse order of its start: sequences first, then the player's state,
// the pieces and effects, and last the stage's UI and music.
void GameMaster::EndStage() {
    // Has to come before the clearing below, or a running start or clear sequence could go on with
    // pieces that are gone.
    StopAllSequences();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
        player->SetIsGaming(false);
        // StartGame lifts this block again on the next stage.
        player->SetIsBackKeyBlock(true);
    }
    Ui([](UIManager& ui) {
        ui.ClearAllScoreUI();
        ui.ClearAllReleaseEffect();
    });
    ClearAllBall();
    ClearAllWall();
    ClearAllSeed();
    ClearAllCloud();
    ClearAllJail();
    ClearAllSeedBall();
    ClearBossBall();
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    // After the UI's own clearing above, which still needs the manager.
    Ui([](UIManager& ui) { ui.DestroyManager(); });
    Audio([](AudioManager& audio) { audio.StopBgm(); });
}
