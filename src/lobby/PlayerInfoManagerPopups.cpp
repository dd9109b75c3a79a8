// The popups of the player-data manager that the lobby and the board share: their queries, their
// closes with what each close also does, the options and language page, the top bar and the
// native-ad frame, and the stage-info popup's start and close.
#include <string>

#include "board/GameMaster.h"
#include "core/DataMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "services/AnalyticsManager.h"

namespace {

using lobby::IsShown;
using lobby::Show;



// A result popup over the board keeps the dimming frame behind a store closed over it.
bool IsResultPopupShown(const UIManager& ui) {
    // One open popup out of the five is enough. HideChargePopup asks this to decide whether the
    // dimming may go.
    return ui.IsActivedClearPopup() || ui.IsActivedContinuePopup() || ui.IsActivedGameOverPopup() ||
           ui.IsActivedRankClearPopup() || ui.IsActivedRankContinuePopup();
}

}  // namespace

bool PlayerInfoManager::IsActivedTipPopup() const { return IsShown(objTipPopup); }
bool PlayerInfoManager::IsActivedErrorPopup() const { return IsShown(objErrorPopup); }
bool PlayerInfoManager::IsActivedRewardStepPopup() const { return IsShown(objRewardStepPopup); }
bool PlayerInfoManager::IsActivedGoldRewardPopup() const { return IsShown(objGoldRewardPopup); }
bool PlayerInfoManager::IsActivedAdRewardPopup() const { return IsShown(objAdRewardListPopup); }
bool PlayerInfoManager::IsActivedPackageRecommandPopup() const { return IsShown(objPackageRecommandPopup); }
bool PlayerInfoManager::IsActivedAdRemoveRecommandPopup() const { return IsShown(objAdRemoveRecommandPopup); }
bool PlayerInfoManager::IsActivedDailyPopup() const { return IsShown(objDailyPopup); }
bool PlayerInfoManager::IsActivedSpecialShopPopup() const { return IsShown(objSpecialShopPopup); }
bool PlayerInfoManager::IsActivedChargePopup() const { return IsShown(objChargePopup); }
bool PlayerInfoManager::IsActivedFacebookSharePopup() const { return IsShown(objFacebookSharePopup); }
bool PlayerInfoManager::IsActivedMoreGamePopup() const { return IsShown(objMoreGameFrame); }
bool PlayerInfoManager::IsActivedCollectRewardPopup() const { return IsShown(objCollectRewardPopup); }
bool PlayerInfoManager::IsActivedLangPopup() const { return IsShown(objOptionLangPopup); }
bool PlayerInfoManager::IsActivedCollectInfoPopup() const { return IsShown(objCollectInfoPopup); }
bool PlayerInfoManager::IsActivedCollectPopup() const { return IsShown(objCollectPopup); }
bool PlayerInfoManager::IsActivedStarRewardPopup() const { return IsShown(objStarRewardPopup); }
// Asks about the close button's node, not the popup's, so it can differ from
// IsActivedStarRewardPopup while the popup is open.
bool PlayerInfoManager::IsActivedStarRewardButton() const { return IsShown(objStarRewardCloseButton); }

void PlayerInfoManager::HideTipPopup() { Show(objTipPopup, false); }
void PlayerInfoManager::HideErrorPopup() { Show(objErrorPopup, false); }
void PlayerInfoManager::HideRewardStepPopup() { Show(objRewardStepPopup, false); }
void PlayerInfoManager::HideGoldRewardPopup() { Show(objGoldRewardPopup, false); }
void PlayerInfoManager::HideAdRewardListPopup() { Show(objAdRewardListPopup, false); }
void PlayerInfoManager::HidePackageRecommandPopup() { Show(objPackageRecommandPopup, false); }
void PlayerInfoManager::HideAdRemoveRecommandPopup() { Show(objAdRemoveRecommandPopup, false); }
void PlayerInfoManager::HideSpecialShopPopup() { Show(objSpecialShopPopup, false); }
void PlayerInfoManager::HideFacebookSharePopup() { Show(objFacebookSharePopup, false); }
void PlayerInfoManager::HideMoreGamePopup() { Show(objMoreGameFrame, false); }
void PlayerInfoManager::HideCollectRewardPopup() { Show(objCollectRewardPopup, false); }
void PlayerInfoManager::HideOptionLangPopup() { Show(objOptionLangPopup, false); }
void PlayerInfoManager::HideCollectInfoPopup() { Show(objCollectInfoPopup, false); }

// Over the board the close also brings back the native-ad frame that ShowDailyPopup moved away,
// and takes off the top bar that ShowDailyDone may have brought in. In the lobby only the popup
// changes.
void PlayerInfoManager::HideDailyPopup() {
    Show(objDailyPopup, false);
    if (isGaming) {
        ShowNativeAdFrame(true);
        HideHeartUI();
    }
}

// The info popup goes with the collection popup, so it cannot stay open on its own after this
// close.
void PlayerInfoManager::HideCollectPopup() {
    Show(objCollectPopup, false);
    HideCollectInfoPopup();
}

void PlayerInfoManager::HideStarRewardPopup() {
    Show(objStarRewardPopup, false);
    // While the collection popup is still open behind the star reward, the ad frame and the top
    // bar are left as they are; otherwise the ad frame would slide in over a popup in use.
    if (isGaming && !IsActivedCollectPopup()) {
        ShowNativeAdFrame(true);
        HideHeartUI();
    }
}

// Closes the store and its back button, then over the board works out what the popups still open
// need: first whether the dimming stays, then whether the ad frame may return.
void PlayerInfoManager::HideChargePopup() {
    Show(objChargePopup, false);
    Show(objChargeButtonBack, false);
    // In the lobby there is no dimming or ad frame to settle, so the close ends here.
    if (!isGaming) return;
    const UIManager* ui = UIManager::GetInstance();
    const MenuManager* menu = MenuManager::GetInstance();
    // The store may have been opened from a result popup, the stage info or the booster refill,
    // and each of these still needs the dark frame behind it. A manager that does not exist counts
    // as having no popup open.
    const bool keepsDimming = (ui != nullptr && IsResultPopupShown(*ui)) ||
                              (menu != nullptr && menu->IsActivedInfoPopup()) || IsActivedItemAddPopup();
    if (!keepsDimming) {
        // The callback may be unset, so it is tested before the call.
        if (onAllBlackFrame) onAllBlackFrame(false);
        HideHeartUI();
    }
    // Decided apart from the dimming: the star reward and the collection popup keep the ad frame
    // off the screen even when the dark frame has just been removed.
    if (IsActivedStarRewardPopup() || IsActivedCollectPopup()) {
        ShowNativeAdFrame(false);
    } else {
        ShowNativeAdFrame(true);
        HideHeartUI();
    }
}

// Opening and closing both put the language page away, so the options start on their main page and
// the language page never outlasts them.
void PlayerInfoManager::ShowOptionPopup() {
    Show(objOptionPopup, true);
    HideOptionLangPopup();
}

void PlayerInfoManager::HideOptionPopup() {
    Show(objOptionPopup, false);
    HideOptionLangPopup();
}

void PlayerInfoManager::ShowOptionLangPopup() { Show(objOptionLangPopup, true); }

// The ad frame leaves before the popup appears. The locked, normal and done views all open through
// here, so each of them gets this step.
void PlayerInfoManager::ShowDailyPopup() {
    ShowNativeAdFrame(false);
    Show(objDailyPopup, true);
}
void PlayerInfoManager::ShowMoreGamePopup() { Show(objMoreGameFrame, true); }
void PlayerInfoManager::ShowFacebookSharePopup() { Show(objFacebookSharePopup, true); }
void PlayerInfoManager::ShowAdRemoveRecommandPopup() { Show(objAdRemoveRecommandPopup, true); }

// The language is passed on as the number of its enum value, so the order of LanguageType matters
// to SetLanguage.
void PlayerInfoManager::SetEnglish() { SetLanguage(ToInt(DataMaster::LanguageType::English)); }

void PlayerInfoManager::SetKorean() { SetLanguage(ToInt(DataMaster::LanguageType::Korean)); }

// Closes the stage info. Over the board the player has turned down the next stage, so the close
// also ends the stage through the menu and darkens the board.
void PlayerInfoManager::OnClickedCloseReadyInfoButton() {
    // Sent ahead of the menu check, so the close is reported even when there is no menu to act on
    // it.
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::stage_Mission_UI_Close, stageNum, 0, 0, 0);
    }
    MenuManager* menu = MenuManager::GetInstance();
    if (menu == nullptr) return;
    menu->OnClickClosePopupButton();
    if (isGaming) {
        menu->OnClickStageEndButton();
        if (onAllBlackFrame) onAllBlackFrame(true);
    }
}

// The rank view's close: it hides the rank info first, and only over the board goes on to close
// the stage info and end the stage. Unlike the plain close it sends no analytics event.
void PlayerInfoManager::OnClickedCloseReadyInfoRankButton() {
    MenuManager* menu = MenuManager::GetInstance();
    if (menu == nullptr) return;
    menu->OnClickedHideInfoRankButton();
    if (isGaming) {
        menu->OnClickClosePopupButton();
        menu->OnClickStageEndButton();
        if (onAllBlackFrame) onAllBlackFrame(true);
    }
}

// Starts the stage from the stage info in three steps: check that the gold covers the chosen
// boosters, report the start, then hand over to the menu in the lobby or to the board's GameMaster
// during play.
void PlayerInfoManager::OnClickedStageStartButton() {
    // The boosters are paid as the stage starts; gold spent since they were chosen refuses the
    // start, and nothing is taken, rather than handing them out for less.
    if (!CoversReadyItems()) {
        platform::LogInfo("The gold no longer covers the chosen pre-stage boosters (" + std::to_string(ReadyItemsPrice()) +
                          "); the stage does not start");
        // The store opens in place of the stage, so the player can buy the gold that is short and
        // press start again.
        ShowChargePopup();
        return;
    }
    // Placed after the gold check, so a refused start is not reported as one.
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::stage_Mission_UI_Start, stageNum, 0, 0, 0);
    }
    MenuManager* menu = MenuManager::GetInstance();
    // From the lobby the menu starts the stage. Over the board the scene is already running, so
    // the popup is closed and GameMaster moves on to the next stage, even when no menu exists.
    if (!isGaming) {
        if (menu != nullptr) menu->StageStart();
        return;
    }
    if (menu != nullptr) menu->OnClickClosePopupButton();
    if (GameMaster* master = GameMaster::GetInstance()) master->StartNextStage();
}
