// The lobby controller's own state: its scene accessor, the stage records between the
// preferences and GameProgress, the wait frames and the black cover, the lobby popups' queries
// and their common close, the review counter and the option button pictures.

#include "lobby/MenuManager.h"

#include "core/AudioManager.h"
#include "core/DataMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/ShownObjects.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using lobby::IsShown;
using lobby::Show;



// The scene may leave an image unset, so a null pointer is skipped and the callers need no checks
// of their own.
void SetPicture(platform::Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

}  // namespace

MenuManager::MenuManager(platform::Scheduler& scheduler, platform::Preferences& prefs, platform::Device& device)
    : SequenceOwner(scheduler), prefs(prefs), device(device) {}

MenuManager* MenuManager::GetInstance() { return platform::Scene::Current().Managers().Find<MenuManager>(); }

// A stage without a stored preference is entered with 0 stars, so every stage from 1 to stageCount
// has a record afterwards. Stage 1 goes to key 0 and stage 2 to key 1, so no two stages in this
// range share a record.
void MenuManager::LoadLocalData() {
    GameProgress* progress = GameProgress::GetInstance();
    if (progress == nullptr) {
        platform::LogError("MenuManager: the scene has no progress to load the stage records into");
        return;
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        progress->InputData(stage, prefs.GetInt(PreferenceKeys::StageStarName(stage), 0));
    }
}

// Every stage is written, and one without a record is written as 0. The records must therefore be
// filled first, by LoadLocalData or a loaded progress, or the stars already in the preferences are
// overwritten with zeros.
void MenuManager::CommitLocalData() {
    const GameProgress* progress = GameProgress::GetInstance();
    if (progress == nullptr) {
        platform::LogError("MenuManager: the scene has no progress to commit the stage records from");
        return;
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        prefs.SetInt(PreferenceKeys::StageStarName(stage), progress->GetData(stage));
    }
    prefs.Save();
}

void MenuManager::SetWaitFrameBlack(bool isOn) { Show(objTouchBlockBlack, isOn); }

void MenuManager::SetWaitFrameInvisible(bool isOn) { Show(objTouchBlockInvisible, isOn); }

void MenuManager::OnTransperWait() { SetWaitFrameBlack(true); }

void MenuManager::SetAllBlackFrame(bool isOn) { Show(objAllBlackFrame, isOn); }

// The count goes up from the member, not from the stored preference, so the member must already
// hold the stored value when this is called. Otherwise a lower count replaces it.
void MenuManager::AddReviewCounter() {
    ++reviewCounter;
    prefs.SetInt(PreferenceKeys::ReviewCounter.name, reviewCounter);
    prefs.Save();
}

// Counting restarts at 1, the member's initial value, so the next AddReviewCounter stores 2.
void MenuManager::ResetReviewCounter() {
    reviewCounter = 1;
    prefs.SetInt(PreferenceKeys::ReviewCounter.name, reviewCounter);
    prefs.Save();
}

// The player's shared popups are closed through the player object and the lobby's own through
// their nodes. Without a player the lobby part still runs. The store and the intro pages in
// objTutoInfoPopup are not touched here.
void MenuManager::OnClickClosePopupButton() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) {
        player->ShowHeartUI();
        player->HideErrorPopup();
        player->HideRewardStepPopup();
        player->HideAdRewardListPopup();
        player->HideGoldRewardPopup();
        player->HideStarRewardPopup();
        player->HidePackageRecommandPopup();
        player->HideAdRemoveRecommandPopup();
        player->HideFacebookSharePopup();
        player->HideSpecialShopPopup();
        player->HideCollectPopup();
        player->HideDailyPopup();
    }
    // The black cover is lifted as well, so a caller that needs it during a transition must raise
    // it after this call.
    SetAllBlackFrame(false);
    for (platform::Node* popup : {objInfoPopup, objInfoRankPopup, objDailyRewardResultPopup, objUpdateGamePopup,
                                  objEventPopup, objExitGamePopup, objOptionPopup, objSavePopup, objCouponPopup,
                                  objCouponResultPopup, objOptionLangPopup, objRankSelectPopup}) {
        Show(popup, false);
    }
    if (player != nullptr) {
        player->HideItemAddPopup();
        player->HideCollectRewardPopup();
        player->HideTipPopup();
    }
}

void MenuManager::ShowExitGamePopup() { Show(objExitGamePopup, true); }

void MenuManager::ShowErrorPopup() {
    // Closing has to come first, because it also hides the error popup. In the reverse order the
    // popup would vanish as soon as it was shown.
    OnClickClosePopupButton();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowErrorPopup();
}

// These queries read the scene nodes themselves and keep no flag, so they also reflect a popup
// that other code showed or hid.
bool MenuManager::IsActivedRewardPopup() const { return IsShown(objDailyRewardResultPopup); }
bool MenuManager::IsActivedExitPopup() const { return IsShown(objExitGamePopup); }
bool MenuManager::IsActivedInfoPopup() const { return IsShown(objInfoPopup); }
bool MenuManager::IsActivedInfoRankPopup() const { return IsShown(objInfoRankPopup); }
bool MenuManager::IsActivedRankSelectPopup() const { return IsShown(objRankSelectPopup); }
bool MenuManager::IsActivedCouponPopup() const { return IsShown(objCouponPopup); }
bool MenuManager::IsActivedCouponResultPopup() const { return IsShown(objCouponResultPopup); }
bool MenuManager::IsActivedEventPopup() const { return IsShown(objEventPopup); }
bool MenuManager::IsActivedTutoInfoPopup() const { return IsShown(objTutoInfoPopup); }
bool MenuManager::IsActivedSavePopup() const { return IsShown(objSavePopup); }

// Only a chosen set of popups counts. With just the coupon, language, rank or daily reward popup
// open the answer is false, and a caller interested in those has to ask their own queries where
// they exist.
bool MenuManager::IsActivedPopup() const {
    if (IsShown(objInfoPopup) || IsShown(objUpdateGamePopup) || IsShown(objEventPopup) || IsShown(objExitGamePopup) ||
        IsShown(objOptionPopup) || IsShown(objSavePopup)) {
        return true;
    }
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    // The tip, error, store and gold reward popups belong to the player object, so without a
    // player they count as closed.
    return player != nullptr && (player->IsActivedTipPopup() || player->IsActivedErrorPopup() ||
                                 player->IsActivedChargePopup() || player->IsActivedGoldRewardPopup());
}

// The index counts from 0. Index 1 shows the second of the three marks and hides the others, while
// a value outside 0 to 2, such as -1, hides all three.
void MenuManager::SetMissionInfoButtonMark(int index) {
    for (std::size_t i = 0; i < objMissionInfoStepMark.size(); ++i) {
        Show(objMissionInfoStepMark[i], static_cast<int>(i) == index);
    }
}

void MenuManager::ShowChargePopup() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    // From the stage-info popup the special shop comes first, over an open store.
    if (player->IsActivedChargePopup() && !player->IsActivedSpecialShopPopup()) player->ShowSpecialShopPopup();
    // This runs whether or not the special shop was just opened. With the store closed it is the
    // only step. With the store open and the special shop hidden, it follows the special shop's
    // opening. With both open, it is again the only step.
    player->ShowChargePopup();
}

// The pictures follow the audio manager's current switch, so call this after the switch has
// changed. If either manager is absent, both buttons keep the pictures they have.
void MenuManager::SetOptionMusicButtonSprite() {
    const ResourceManager* r = ResourceManager::GetInstance();
    const AudioManager* audio = AudioManager::GetInstance();
    if (r == nullptr || audio == nullptr) return;
    const bool isOn = audio->IsMusicOn();
    SetPicture(ImageOptionMusic, isOn ? r->bgmOnSprite : r->bgmOffSprite);
    // The square buttons take the square pictures of their own switch.
    SetPicture(ImageOptionMusic2, isOn ? r->bgm2OnSprite : r->bgm2OffSprite);
}

// This works as for the music buttons, but reads the sound effect switch, so the two settings can
// show different states.
void MenuManager::SetOptionSEButtonSprite() {
    const ResourceManager* r = ResourceManager::GetInstance();
    const AudioManager* audio = AudioManager::GetInstance();
    if (r == nullptr || audio == nullptr) return;
    const bool isOn = audio->IsSEOn();
    SetPicture(ImageOptionSE, isOn ? r->SEOnSprite : r->SEOffSprite);
    SetPicture(ImageOptionSE2, isOn ? r->SE2OnSprite : r->SE2OffSprite);
}
