// The lobby controller's switches between the lobby and a stage: each view change happens behind
// the black cover while the invisible wait frame takes the touches, and the back key rests from
// the start click until the board starts and from the end of the stage until the lobby is back.

#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using lobby::Show;

constexpr float coverSeconds = 0.5f;
constexpr float uncoverSeconds = 0.5f;
// After the view change, the cover stays this long before it lifts.
constexpr float gameShownSeconds = 0.25f;
constexpr float lobbyShownSeconds = 0.2f;
constexpr float nextGameDelaySeconds = 0.5f;


}  // namespace

// Returns as soon as the animation has started and leaves the black frame on. Whoever starts it
// has to wait coverSeconds before changing the view, and has to see that the frame is taken off
// later.
platform::Sequence MenuManager::PlayFadeIn(float delay) {
    co_await platform::WaitSeconds{delay};
    SetAllBlackFrame(true);
    if (aniAllBlack != nullptr) aniAllBlack->Play("AllBlack");
}

// Switches the frame on itself, so it also works when no fade-in came before, and takes it off
// once the animation has had its half second.
platform::Sequence MenuManager::PlayFadeOut(float delay) {
    co_await platform::WaitSeconds{delay};
    SetAllBlackFrame(true);
    if (aniAllBlack != nullptr) aniAllBlack->Play("AllBlack_Re");
    co_await platform::WaitSeconds{uncoverSeconds};
    SetAllBlackFrame(false);
}

void MenuManager::StartFadeIn() { StartSequence(PlayFadeIn(0.0f)); }

void MenuManager::StartFadeOut() { StartSequence(PlayFadeOut(0.0f)); }

// The wait frame set here is released by ShowGameView, behind the cover. ChangeGameMode runs the
// same sequence without taking the touches or the back key.
void MenuManager::StageStart() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->SetIsBackKeyBlock(true);
    SetWaitFrameInvisible(true);
    StartSequence(PlayChangeGameMode(), "PlayChangeGameMode");
}

void MenuManager::ChangeGameMode() { StartSequence(PlayChangeGameMode(), "PlayChangeGameMode"); }

// The views change at 0.5 seconds, when the screen is black, the cover starts to lift at 0.75 and
// it is gone at 1.25.
platform::Sequence MenuManager::PlayChangeGameMode() {
    if (AdManager* ads = AdManager::GetInstance()) ads->HideBannerAD();
    StartSequence(PlayFadeIn(0.0f));
    co_await platform::WaitSeconds{coverSeconds};
    ShowGameView();
    co_await platform::WaitSeconds{gameShownSeconds};
    StartSequence(PlayFadeOut(0.0f));
}

// Does the change itself without any timing, so it serves both the covered change and
// StartStageNow.
void MenuManager::ShowGameView() {
    Show(objInfoPopup, false);
    Show(objInfoRankPopup, false);
    Show(objRankSelectPopup, false);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) player->HideHeartUI();
    Show(objMainMenuUI, false);
    Show(objMainGame, true);
    Show(objMainGameUI, true);
    SetWaitFrameInvisible(false);
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance(); analytics != nullptr && player != nullptr) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::play, player->StageNum(), 0, 0, 0);
    }
    // Comes last, when the board and its interface are active and the lobby is hidden.
    if (GameMaster* master = GameMaster::GetInstance()) master->StartGame();
}

void MenuManager::StartStageNow() {
    // The title and its sequences are left behind as the tap would leave them.
    StopSequence("PlayTitleUI");
    // Left running, the title sequences would go on to show the prompt, the heart display and the
    // lobby's music over the board.
    StopSequence("PlayTitleTouch");
    Show(objMenuTitleUI, false);
    Show(objLoadBar, false);
    Show(objMenuStageUI, true);
    // The stopped title tap can no longer lift the cover or release the touches, so both are done
    // here.
    SetAllBlackFrame(false);
    SetWaitFrameInvisible(false);
    ShowGameView();
}

void MenuManager::OnClickStageEndButton() {
    SetWaitFrameInvisible(true);
    // The ad and the view change run side by side; neither waits for the other.
    StartSequence(PlayLoadEndGameAd(), "PlayLoadEndGameAd");
    StartSequence(PlayStageEndChange(), "PlayStageEndChange");
}

platform::Sequence MenuManager::PlayStageEndChange() {
    StartSequence(PlayFadeIn(0.0f));
    co_await platform::WaitSeconds{coverSeconds};

    // The stage is ended while its objects are still active, and behind the cover, so the player
    // does not see the board being cleared.
    if (GameMaster* master = GameMaster::GetInstance()) master->EndStage();
    OnClickClosePopupButton();
    SetAllBlackFrame(true);
    Show(objMainGameUI, false);
    Show(objMainGame, false);
    Show(objMainMenuUI, true);
    SetWaitFrameInvisible(false);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) player->ShowHeartUI();
    // The progress is read again because the stage just played may have opened the next one, and
    // the map then moves there before the cover lifts.
    UnlockLastStage();
    InitScrollSlotPos(lastStage);
    co_await platform::WaitSeconds{lobbyShownSeconds};

    SetClearDailyText(lastStage < MenuManager::dailyUnlockStage);
    SetClearDailyImage();
    StartSequence(PlayFadeOut(0.0f));
    co_await platform::WaitSeconds{uncoverSeconds};

    // The back key returns only when the cover is gone, 1.2 seconds after the sequence began, so
    // it cannot open a popup in the middle of the change.
    if (player != nullptr) player->SetIsBackKeyBlock(false);
    if (!debugMode) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayMainMenuBgm();
    }
    if (AdManager* ads = AdManager::GetInstance()) ads->LoadBannerAD();
    if (player != nullptr && player->objErrorWall != nullptr) player->objErrorWall->SetActive(false);
    Show(objMenuAdButton, true);
}

void MenuManager::ShowReviewPopup() { StartSequence(PlayReviewPopup(), "PlayReviewPopup"); }

void MenuManager::StartNextGame() { StartSequence(PlayStartNextGame(), "PlayStartNextGame"); }

// Waits half a second and then goes through the same handler as a press of the start button. The
// black frame follows at once, without the fade animation.
platform::Sequence MenuManager::PlayStartNextGame() {
    co_await platform::WaitSeconds{nextGameDelaySeconds};
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedStageStartButton();
    SetAllBlackFrame(true);
}
