// PlayerInfoManager's back key: read every frame, it acts at most once per half second of real
// time and closes one thing at a time, the top-most popup in a fixed order; with none open it
// pauses the stage, or asks whether to leave the game. A full-screen ad keeps it from the game.

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/Scene.h"
#include "services/AdManager.h"

namespace {

// Real time, so that the key answers the same whatever the game's clock does.
constexpr float backKeyDelaySeconds = 0.5f;

}  // namespace

void PlayerInfoManager::CheckBackKey() {
    if (isClickDelay || !platform::Scene::Current().GetInput().BackKeyDown() || isBackKeyBlock) return;
    // A full-screen ad over the game takes the key itself, as it does on a phone.
    if (const AdManager* ads = AdManager::GetInstance(); ads != nullptr && ads->IsShowingFullScreenAD()) return;
    isClickDelay = true;
    StartSequence(PlayBackKeyDelay(), "BackKeyDelay");
    if (isGaming) {
        BackKeyInStage();
    } else {
        BackKeyInLobby();
    }
}

void PlayerInfoManager::DestroyManager() {
    StopAllSequences();
    // The key's rest ended with its sequence.
    isClickDelay = false;
}

platform::Sequence PlayerInfoManager::PlayBackKeyDelay() {
    co_await platform::WaitRealSeconds{backKeyDelaySeconds};
    isClickDelay = false;
}

bool PlayerInfoManager::BackKeyClosesShared(MenuManager& menu) {
    if (menu.IsActivedCouponResultPopup()) {
        menu.OnClickedHideCouponResultPopupButton();
    } else if (IsActivedErrorPopup()) {
        HideErrorPopup();
    } else if (IsActivedRewardStepPopup()) {
        HideRewardStepPopup();
    } else if (IsActivedGoldRewardPopup()) {
        HideGoldRewardPopup();
    } else if (IsActivedAdRewardPopup()) {
        HideAdRewardListPopup();
    } else if (IsActivedPackageRecommandPopup()) {
        menu.OnClickedHidePackageRecommandButton();
    } else if (IsActivedAdRemoveRecommandPopup()) {
        menu.OnClickedHideAdRemoveRecommandButton();
    } else if (IsActivedTipPopup()) {
        HideTipPopup();
    } else if (IsActivedDailyPopup()) {
        HideDailyPopup();
    } else if (IsActivedSpecialShopPopup()) {
        HideSpecialShopPopup();
    } else if (IsActivedChargePopup()) {
        HideChargePopup();
    } else if (IsActivedFacebookSharePopup()) {
        HideFacebookSharePopup();
    } else if (IsActivedItemAddPopup()) {
        HideItemAddPopup();
    } else if (IsActivedMoreGamePopup()) {
        HideMoreGamePopup();
    } else {
        return false;
    }
    return true;
}

void PlayerInfoManager::BackKeyInStage() {
    MenuManager* menu = MenuManager::GetInstance();
    GameMaster* master = GameMaster::GetInstance();
    const UIManager* ui = UIManager::GetInstance();
    if (master == nullptr || menu == nullptr) return;
    if (ui != nullptr && ui->IsActivedPausePopup()) {
        if (IsActivedTipPopup()) {
            HideTipPopup();
        } else {
            master->OnClickedResumeButton();
        }
        return;
    }
    if (BackKeyClosesShared(*menu)) return;
    if (IsActivedCollectRewardPopup()) {
        HideCollectRewardPopup();
    } else if (IsActivedLangPopup()) {
        HideOptionLangPopup();
    } else if (IsActivedCollectInfoPopup()) {
        HideCollectInfoPopup();
    } else if (IsActivedCollectPopup()) {
        HideCollectPopup();
    } else if (IsActivedStarRewardPopup()) {
        // Over the board the box closes even while it is still opening.
        HideStarRewardPopup();
    } else if (menu->IsActivedEventPopup()) {
        menu->OnClickedCloseReviewPopup();
    } else if (menu->IsActivedInfoPopup()) {
        OnClickedCloseReadyInfoButton();
    } else if (menu->IsActivedInfoRankPopup()) {
        OnClickedCloseReadyInfoRankButton();
    } else if (menu->IsActivedSavePopup()) {
        menu->OnClickedCloseSavePopup();
    } else if (menu->IsActivedCouponPopup()) {
        menu->OnClickedHideCouponPopupButton();
    } else if (ui != nullptr && (ui->IsActivedClearPopup() || ui->IsActivedRankClearPopup() || ui->IsActivedGameOverPopup())) {
        menu->OnClickStageEndButton();
    } else if (ui != nullptr && (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup())) {
        master->OnClickedGiveUpButton();
    } else if (ui != nullptr && ui->IsActivedTutorialFrame() && master->IsTutorialMission && master->IsActiveTutoFrameButton()) {
        master->OnClickedTutoFrameButton();
    } else {
        master->OnClickedPauseButton();
    }
}

void PlayerInfoManager::BackKeyInLobby() {
    MenuManager* menu = MenuManager::GetInstance();
    if (menu == nullptr) return;
    if (BackKeyClosesShared(*menu)) return;
    // On the title the exit question comes only once the tap prompt shows.
    const bool onTitle = menu->IsActiveTitleUI();
    const bool titleReady = onTitle && menu->IsActiveTitleButton();
    if (IsActivedLangPopup()) {
        HideOptionLangPopup();
    } else if (IsActivedCollectRewardPopup()) {
        HideCollectRewardPopup();
    } else if (IsActivedCollectInfoPopup()) {
        HideCollectInfoPopup();
    } else if (IsActivedCollectPopup()) {
        HideCollectPopup();
    } else if (IsActivedStarRewardPopup()) {
        // A box still opening keeps the key waiting.
        if (IsActivedStarRewardButton()) HideStarRewardPopup();
    } else if (menu->IsActivedRewardPopup()) {
        menu->OnClickedCloseRewardButton();
    } else if (menu->IsActivedTutoInfoPopup()) {
        menu->HideTutoInfoPopup();
    } else if (menu->IsActivedInfoRankPopup()) {
        menu->OnClickedHideInfoRankButton();
    } else if (menu->IsActivedSavePopup()) {
        menu->OnClickedCloseSavePopup();
    } else if (menu->IsActivedCouponPopup()) {
        menu->OnClickedHideCouponPopupButton();
    } else if (menu->IsActivedExitPopup()) {
        if (onTitle && !titleReady) return;
        menu->OnClickedCloseQuitPopupButton();
        if (titleReady) HideHeartUI();
    } else if (menu->IsActivedRankSelectPopup()) {
        menu->OnClickedHideRankGameSelectButton();
    } else if (menu->IsActivedPopup()) {
        menu->OnClickClosePopupButton();
    } else if (!onTitle) {
        menu->ShowExitGamePopup();
    } else if (titleReady) {
        ShowHeartUI();
        menu->ShowExitGamePopup();
    }
}
