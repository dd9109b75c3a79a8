// The lobby controller's popups that the map, the back key and their buttons open and close;
// what each shows comes with its own feature.

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/TextMaster.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/Widgets.h"

using lobby::Show;

// The stage has to be set first: OnClickedPopupInfoButton takes no argument and reads the stage
// number back from the player.
void MenuManager::OnClickedPopupItemButton(int stage) {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->InitStageInfo(stage);
    Show(objMissionStepTutoArrow, false);
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayRankPopupOpenSE();
    OnClickedPopupInfoButton();
}

void MenuManager::OnClickedHideInfoRankButton() { Show(objInfoRankPopup, false); }

void MenuManager::OnClickedHideRankGameSelectButton() { Show(objRankSelectPopup, false); }

void MenuManager::OnClickedCloseQuitPopupButton() { OnClickClosePopupButton(); }

void MenuManager::OnClickedExitGameButton() { device.Quit(); }

void MenuManager::OnClickedCloseSavePopup() { Show(objSavePopup, false); }

void MenuManager::OnClickedHideCouponPopupButton() { Show(objCouponPopup, false); }

void MenuManager::OnClickedHideCouponResultPopupButton() {
    Show(objCouponResultPopup, false);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    // True while a game runs with neither the star reward nor the collect popup open. The ad frame
    // then returns and the hearts are hidden; otherwise the frame goes off and the hearts are left
    // as they are.
    const bool isOverBoard = player->IsGaming() && !player->IsActivedStarRewardPopup() && !player->IsActivedCollectPopup();
    if (isOverBoard) {
        player->ShowNativeAdFrame(true);
        player->HideHeartUI();
    } else {
        player->ShowNativeAdFrame(false);
    }
    player->HidePackageRecommandPopup();
}

// Takes up the flow that PlayReviewPopup ended when it showed this same objEventPopup. Hiding it
// is not enough, since the next stage starts only through the sequence, after its half second
// delay.
void MenuManager::OnClickedCloseReviewPopup() {
    Show(objEventPopup, false);
    StartSequence(PlayStartNextGame(), "PlayStartNextGame");
}

void MenuManager::ShowStarRewardFailPopup() { ShowResultPopup(TextMaster::TextCode::TreasureBox, TextMaster::TextCode::MoreStar, true); }

void MenuManager::ShowBuyResultPopup() {
    if (IsActiveTitleUI()) return;
    ShowResultPopup(TextMaster::TextCode::PurchaseSuccess, TextMaster::TextCode::PurchaseComplete, false);
}

// Purchase and star reward messages borrow the coupon result popup, so
// OnClickedHideCouponResultPopupButton closes them too. Without a player the texts are in English;
// without TextMaster the popup still opens with the texts it had.
void MenuManager::ShowResultPopup(TextMaster::TextCode title, TextMaster::TextCode text, bool offersBox) {
    const TextMaster* texts = TextMaster::GetInstance();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const DataMaster::LanguageType lang = player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
    if (texts != nullptr && textCouponPopupResultTitle != nullptr) textCouponPopupResultTitle->text = texts->GetText(title, lang);
    if (texts != nullptr && textCouponPopupResult != nullptr) textCouponPopupResult->text = texts->GetText(text, lang);
    // Set on every call, in both directions, because the popup is shared: a purchase message after
    // a failed star reward must switch the box offer off again.
    Show(objBuyStarRewardOnFail, offersBox);
    Show(objCouponResultPopup, true);
}

// Closing the offer starts the next stage unless the stage-info popup is open, where the player is
// still choosing and a start would cut in.
void MenuManager::OnClickedHideAdRemoveRecommandButton() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->HideAdRemoveRecommandPopup();
    // The offer stands between a clear and the next stage.
    if (!IsActivedInfoPopup()) StartSequence(PlayStartNextGame(), "PlayStartNextGame");
}

void MenuManager::OnClickedHidePackageRecommandButton() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->HidePackageRecommandPopup();
}
