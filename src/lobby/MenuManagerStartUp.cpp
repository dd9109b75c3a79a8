// The lobby controller's start in the main scene: the display fit, the set-up of every group,
// the title sequence that finishes the loading bar and shows the title, and the tap that opens
// the lobby.

#include <cmath>
#include <string>

#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/SocialClient.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using lobby::Show;

// The interface is laid out for a 720 by 1280 screen.
constexpr float referenceWidth = 720.0f;
constexpr float referenceHeight = 1280.0f;
constexpr float matchWidth = 0.0f;
constexpr float matchHeight = 1.0f;
// The camera's half height grows with taller screens so that the board keeps its width: the
// design's camera showed 5 units at the reference ratio and 2.77 more per unit of ratio. Our
// world shows cameraSizeAtReference there, so the same proportion is kept in our units.
constexpr float designCameraSize = 5.0f;
constexpr float cameraSizePerRatio = 2.77f;
constexpr float cameraSizeAtReference = 6.4f;

// The loading bar's steps through the title sequence.
constexpr float barAtStart = 0.6f;
constexpr float barAtAds = 0.7f;
constexpr float barAtMap = 0.8f;
constexpr float barAtDaily = 0.9f;
constexpr float barFull = 1.0f;

// Each row of the title tap runs half a second after the one before.
constexpr float titleTapStepSeconds = 0.5f;


void SetBar(platform::Image* bar, float fill) {
    if (bar != nullptr) bar->fillAmount = fill;
}

}  // namespace

// Takes one of three ways: without a social client nothing happens, a client that is already
// initialized is only activated, and otherwise initialization is started and ends in InitCallback.
void MenuManager::Awake() {
    if (socialClient == nullptr) return;
    if (socialClient->IsInitialized()) {
        socialClient->ActivateApp();
        return;
    }
    // The callback keeps a bare pointer to this controller, so the controller has to be alive when
    // the client answers. The second callback ignores its flag.
    socialClient->Init([this] { InitCallback(); }, [](bool /*isShown*/) {});
}

// The callback brings no result with it, so the client is asked again whether it is ready. A
// failure is only logged, and the lobby's start does not wait for either outcome.
void MenuManager::InitCallback() {
    if (socialClient == nullptr) return;
    if (socialClient->IsInitialized()) {
        socialClient->ActivateApp();
    } else {
        platform::LogError("Failed to Initialize the Facebook SDK");
    }
}

void MenuManager::Start() {
    if (eventSystem != nullptr) {
        // Dots per inch divided by the centimetres in an inch gives pixels per centimetre, so a
        // finger has to travel the same physical distance on a coarse and on a dense screen before
        // a touch counts as a drag. The cast drops the fraction of a pixel.
        eventSystem->pixelDragThreshold = static_cast<int>(dragThresholdCM * device.Dpi() / inchToCm);
    }
    // No scene is loaded after this one, so the canvas has nothing to survive.
    Init();
    // Subscribing comes after Init, so the push setting and the labels are already in place when a
    // token or a message reaches these handlers.
    if (pushClient != nullptr) {
        pushClient->Subscribe([this](const std::string& token) { OnTokenReceived(token); },
                              [this](const std::string& from, const std::string& body) { OnMessageReceived(from, body); });
    }
}

// Brings the controller to its start state and then hands over to PlayTitleUI. The stage number 1
// set here holds only until UnlockLastStage works out the real one from the player's progress.
void MenuManager::Init() {
    FitDisplay();
    if (scrollRect != nullptr) scrollRect->enabled = true;
    lastStage = 1;
    scrollIndex = 0;
    scrollIndexTemp = 0;
    LoadLocalData();
    HideAtStart();
    SetStartLabels();
    // Has to come before PlayTitleUI is started below, or it would stop the title sequence as
    // well.
    StopAllSequences();
    ReadStartSettings();
    // In debug mode there is neither title music nor a title sequence, which matches HideAtStart
    // leaving the title hidden.
    if (!debugMode) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayTitleBgm();
        StartSequence(PlayTitleUI(), "PlayTitleUI");
    }
    CloseSharedPopups();
    SetLanguageUI();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance(); player != nullptr && player->objErrorWall != nullptr) {
        player->objErrorWall->SetActive(false);
    }
    if (scrollRect != nullptr) {
        // Each call of Init appends one more handler, so a second call would make every scroll run
        // the map update twice.
        scrollRect->onValueChanged.push_back([this](platform::Vec2 position) { OnScrollRectValueChanged(position); });
    }
}

// Fits the canvas and the camera to the stored ratio of height to width. Both branches set the
// same values, so nothing is left over from an earlier fit.
void MenuManager::FitDisplay() {
    float ratio = prefs.GetFloat(PreferenceKeys::DisplayRatio.name, PreferenceKeys::DisplayRatio.floatDefault);
    // NaN compares false with everything and would slip past the test for zero or less, so
    // finiteness is tested on its own. Without this check a bad ratio would reach the camera size.
    if (!std::isfinite(ratio) || ratio <= 0.0f) {
        platform::LogWarning("MenuManager: the stored display ratio " + std::to_string(ratio) +
                             " is no screen shape; the display is fitted for " + std::to_string(referenceRatio));
        ratio = referenceRatio;
    }
    platform::Camera& camera = platform::Scene::Current().MainCamera();
    // From wideRatio on, the canvas keeps its width of 720 and grows in height: a ratio 1.25 times
    // the reference gives 720 by 1600. Below it the canvas stays at 720 by 1280 and is matched by
    // height.
    if (ratio >= wideRatio) {
        if (canvasScaler != nullptr) {
            canvasScaler->referenceResolution = {referenceWidth, ratio / referenceRatio * referenceHeight};
            canvasScaler->matchWidthOrHeight = matchWidth;
        }
        // A ratio 0.4 above the reference gives 0.4 * 2.77 + 5 = 6.108 in the design's units, and
        // the next line turns that into 6.108 / 5 * 6.4, about 7.82 in ours.
        const float designSize = (ratio - referenceRatio) * cameraSizePerRatio + designCameraSize;
        camera.orthographicSize = designSize / designCameraSize * cameraSizeAtReference;
    } else {
        if (canvasScaler != nullptr) {
            canvasScaler->referenceResolution = {referenceWidth, referenceHeight};
            canvasScaler->matchWidthOrHeight = matchHeight;
        }
        camera.orthographicSize = cameraSizeAtReference;
    }
}

// Sets every object listed here outright, so the start does not depend on how the scene left them.
// The hidden tap prompt also makes IsActiveTitleButton answer false, which holds back the exit
// question until PlayTitleUI is done.
void MenuManager::HideAtStart() {
    Show(objMenuTitleUI, !debugMode);
    Show(objMenuAdButton, true);
    for (platform::Node* node :
         {objInfoPopup, objInfoRankPopup, objMenuStageUI, objMainGame, objMainGameUI, objTouchScreenText, objTitleButton,
          objTitleCollectButton, objUnlockStageFrame, objTouchBlockInvisible, objTouchBlockBlack,
          objDailyRewardResultPopup, objEventPopup, objUpdateGamePopup, objAllClearPopup, objExitGamePopup, objOptionPopup,
          objSavePopup, objOptionLangPopup, objCouponButton, objCouponPopup, objRankSelectPopup, objCouponResultPopup,
          objMissionStepTutoArrow, objMissionStepTutoArrowMark, objFirstFocusHand, objTutoInfoPopup, objRankModeButton,
          objMovieShareButton, currentStepEffect}) {
        Show(node, false);
    }
}

void MenuManager::SetStartLabels() {
    if (textLastSaveTime != nullptr) {
        textLastSaveTime->text = ReadText(prefs, PreferenceKeys::LastSaveTime);
        // An empty text hides the whole label, while the day label below only has its text
        // replaced.
        textLastSaveTime->GetNode().SetActive(!textLastSaveTime->text.empty());
    }
    if (textLastSaveDay != nullptr) textLastSaveDay->text = ReadText(prefs, PreferenceKeys::LastSaveDay);
    if (textPlayerNum != nullptr) textPlayerNum->text.clear();
    if (textVersionNum != nullptr) textVersionNum->text = "Version : " + device.AppVersion();
}

void MenuManager::ReadStartSettings() {
    reviewCounter = ReadInt(prefs, PreferenceKeys::ReviewCounter);
    reviewTotalCount = ReadInt(prefs, PreferenceKeys::ReviewCheckTotal);
    enablePush = ReadInt(prefs, PreferenceKeys::EnablePush);
    // Reading the default value counts as no choice made yet: push is switched on and saved at
    // once, so the next start reads a plain 1. The mark is set last because it is drawn from this
    // field.
    if (enablePush == PreferenceKeys::EnablePush.intDefault) {
        enablePush = 1;
        prefs.SetInt(PreferenceKeys::EnablePush.name, enablePush);
        prefs.Save();
    }
    SetOptionPushButtonMark();
}

// These popups belong to the player-data manager, so without it there is nothing to close. The
// heart display goes too; PlayTitleTouch brings it back once the title is gone.
void MenuManager::CloseSharedPopups() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    player->HideChargePopup();
    player->HideItemAddPopup();
    player->HideCollectRewardPopup();
    player->HideRewardStepPopup();
    player->HideGoldRewardPopup();
    player->HideStarRewardPopup();
    player->HideAdRewardListPopup();
    player->HideErrorPopup();
    player->HidePackageRecommandPopup();
    player->HideAdRemoveRecommandPopup();
    player->HideFacebookSharePopup();
    player->HideSpecialShopPopup();
    player->HideCollectPopup();
    player->HideDailyPopup();
    player->HideHeartUI();
    player->HideTipPopup();
}

void MenuManager::SetOptionPushButtonMark() { Show(objOptionPushMark, enablePush == 1); }

// A missing title object counts as not being on the title. The back key and the collection popup
// both choose their behaviour by this answer.
bool MenuManager::IsActiveTitleUI() const { return objMenuTitleUI != nullptr && objMenuTitleUI->ActiveSelf(); }

// Reads the tap prompt and not the title button, since the prompt is what PlayTitleUI shows when
// loading has ended.
bool MenuManager::IsActiveTitleButton() const {
    return objTouchScreenText != nullptr && objTouchScreenText->ActiveSelf();
}

// Runs the loading bar in fixed steps: the waits add up to 1.15 seconds, and the bar shows how far
// the sequence has come, not a measured load.
platform::Sequence MenuManager::PlayTitleUI() {
    // One frame first: every other manager of the scene has started before the title shows data.
    co_await platform::WaitSeconds{0.0f};
    SetBar(imageLoadBar, barAtStart);
    SetLanguageUI();
    co_await platform::WaitSeconds{0.1f};

    SetBar(imageLoadBar, barAtAds);
    Show(objMenuStageUI, true);
    InitAd();
    co_await platform::WaitSeconds{0.1f};

    SetBar(imageLoadBar, barAtMap);
    if (scrollGridGroup != nullptr) scrollGridGroup->SetEnabled(false);
    // The order matters: UnlockLastStage sets lastStage, InitScrollSlotPos moves the map to it,
    // and the daily text below compares it with the unlock stage.
    UnlockLastStage();
    InitScrollSlotPos(lastStage);
    co_await platform::WaitSeconds{0.25f};

    SetBar(imageLoadBar, barAtDaily);
    SetClearDailyText(lastStage < MenuManager::dailyUnlockStage);
    SetClearDailyImage();
    co_await platform::WaitSeconds{0.1f};

    SetBar(imageLoadBar, barFull);
    co_await platform::WaitSeconds{0.1f};

    Show(objLoadBar, false);
    if (AdManager* ads = AdManager::GetInstance()) ads->PreLoadInterstitialTitleAD();
    co_await platform::WaitSeconds{0.5f};

    LoginEventConnect();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->HideChargePopup();
    // From here on the title can be left: the prompt lets the back key ask about quitting, and the
    // button accepts the tap.
    Show(objTouchScreenText, true);
    Show(objTitleButton, true);
    Show(objTitleCollectButton, true);
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::splash, 0, 0, 0, 0);
    }
}

// Both buttons are hidden before the sequence starts, so a second tap cannot start it again.
void MenuManager::OnClickTitleButton() {
    Show(objTitleButton, false);
    Show(objTitleCollectButton, false);
    StartSequence(PlayTitleTouch(), "PlayTitleTouch");
}

void MenuManager::TitleInterstitialCheck(bool& isShown) {
    AdManager* ads = AdManager::GetInstance();
    if (isShown || ads == nullptr || !ads->IsLoadedInterstitialTitleAD()) return;
    isShown = true;
    ads->LoadInterstitialTitleAD();
    LoadAd();
}

// Six half-second steps lead from the tap to the lobby in 3 seconds. The fades run as sequences of
// their own and are not awaited, so this timing does not depend on them.
platform::Sequence MenuManager::PlayTitleTouch() {
    bool isInterstitialShown = false;
    if (tweenScaleTitleButtonNormal != nullptr) tweenScaleTitleButtonNormal->SetEnabled(false);
    if (tweenScaleTitleButtonClick != nullptr) {
        tweenScaleTitleButtonClick->ResetToBeginning();
        tweenScaleTitleButtonClick->PlayForward();
    }
    co_await platform::WaitSeconds{titleTapStepSeconds};

    StartSequence(PlayFadeIn(0.0f));
    co_await platform::WaitSeconds{titleTapStepSeconds};

    Show(objTouchScreenText, false);
    Show(objMenuTitleUI, false);
    // The invisible frame takes the touches from here until the cover has lifted 1.5 seconds
    // later, so nothing can be pressed during the change.
    SetWaitFrameInvisible(true);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr) player->ShowHeartUI();
    TitleInterstitialCheck(isInterstitialShown);
    co_await platform::WaitSeconds{titleTapStepSeconds};

    TitleInterstitialCheck(isInterstitialShown);
    co_await platform::WaitSeconds{titleTapStepSeconds};

    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayMainMenuBgm();
    StartSequence(PlayFadeOut(0.0f));
    // Opened while the cover is lifting, so the reward is already in place when the lobby comes
    // into view.
    OpenDailyReward();
    TitleInterstitialCheck(isInterstitialShown);
    co_await platform::WaitSeconds{titleTapStepSeconds};

    // The title's big picture is let go for a small one: the title never shows again.
    if (const ResourceManager* r = ResourceManager::GetInstance(); r != nullptr && imageTitleBg != nullptr) {
        imageTitleBg->sprite = r->coinIconSprite;
    }
    SetWaitFrameInvisible(false);
    TitleInterstitialCheck(isInterstitialShown);
    LoadAd();
    co_await platform::WaitSeconds{titleTapStepSeconds};

    if (AdManager* ads = AdManager::GetInstance()) ads->LoadBannerAD();
}
