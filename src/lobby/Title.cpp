// The title scene: the frame rate, the display measure, the loading text, the Korean agreement
// and the load of the main scene behind the loading bar.
#include "lobby/Title.h"

#include <array>

#include "core/DataMaster.h"
#include "core/LanguageTags.h"
#include "core/PreferenceKeys.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace {

using Language = DataMaster::LanguageType;

// Above this ratio the title's canvas fits the screen's width, else its height.
constexpr float widestFitRatio = 1.78f;
constexpr float matchWidth = 0.0f;
constexpr float matchHeight = 1.0f;
constexpr float loadDelaySeconds = 0.5f;
constexpr float activationDelaySeconds = 0.5f;
// The title's bar covers the first half of the loading; the main scene's own bar goes on.
constexpr float barShare = 0.5f;

// Indexed by the LanguageType value, so the order must follow that enum. It is one entry shorter
// than languageCount; a value past the end gets unlistedLoadingText.
constexpr std::array<std::string_view, DataMaster::languageCount - 1> loadingTexts = {
    "Loading",  "로딩 중",     "载入中",     "載入中",  "ロード中",    "Cargando", "A carregar", "Загрузка",
    "Caricamento", "Wird geladen", "Chargement", "Memuat", "กำลังโหลด", "جار التحميل", "Đang tải",
};
constexpr std::string_view unlistedLoadingText = "Now loading";

}  // namespace

// The "none stored" value is tested first, as it is -1 and would otherwise fall into the
// out-of-range case and lose the English text.
std::string_view Title::LoadingText(int storedLanguage) {
    if (storedLanguage == PreferenceKeys::noLanguage) return loadingTexts[ToInt(Language::English)];
    if (storedLanguage < 0 || storedLanguage >= static_cast<int>(loadingTexts.size())) return unlistedLoadingText;
    return loadingTexts[static_cast<std::size_t>(storedLanguage)];
}

float Title::DisplayRatio(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return defaultDisplayRatio;
    // Both sides are cast before dividing; an integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

void Title::Awake() { device.SetTargetFrameRate(targetFrameRate); }

void Title::Start() {
    const float ratio = DisplayRatio(device.ScreenWidth(), device.ScreenHeight());
    prefs.SetFloat(PreferenceKeys::DisplayRatio.name, ratio);
    prefs.Save();
    // A 1080 by 2340 screen has ratio 2.17 and matches the width; 1080 by 1920 gives 1.778, just
    // under the limit, and matches the height.
    if (canvasScaler != nullptr) canvasScaler->matchWidthOrHeight = ratio > widestFitRatio ? matchWidth : matchHeight;

    const int stored = prefs.GetInt(PreferenceKeys::Language.name, PreferenceKeys::noLanguage);
    // A stored language wins over the device: the locale is read only when nothing is stored, so a
    // player who chose another language on a Korean device is not asked to agree.
    const bool isKorean = stored == ToInt(Language::Korean) ||
                          (stored == PreferenceKeys::noLanguage && LanguageFromLocale(device.SystemLocale()) == Language::Korean);
    if (textNowLoading != nullptr) {
        // Korean is passed explicitly because it may have come from the locale while the stored
        // value is still -1, which would give the English text.
        textNowLoading->text = std::string(LoadingText(isKorean ? ToInt(Language::Korean) : stored));
        textNowLoading->language =
            std::string(LanguageTag(isKorean ? Language::Korean : static_cast<Language>(stored)));
    }
    // A missing key reads as 0, so the question comes back at each start until both boxes have
    // been ticked.
    isRequireAgreement = isKorean && prefs.GetInt(PreferenceKeys::Agreement.name, 0) == 0;
    if (textTitle != nullptr) textTitle->text.clear();

    // This branch returns without starting the load; OnClickedAgreementOKButton starts it instead
    // once both boxes are ticked.
    if (isRequireAgreement) {
        if (objAgreementFrame != nullptr) objAgreementFrame->SetActive(true);
        for (platform::Node* mark : objAgreementMarks) {
            if (mark != nullptr) mark->SetActive(false);
        }
        for (platform::ScrollView* scroll : scrolls) {
            if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(1.0f);
        }
        return;
    }
    if (objAgreementFrame != nullptr) objAgreementFrame->SetActive(false);
    StartSequence(NextScene(), "NextScene");
}

// The active state of the mark nodes is the only record of what is ticked, so Start must have
// switched them off before the first tap.
void Title::OnClickedAgreementOKButton(int index) {
    if (index < 0 || index >= agreementCount) return;
    platform::Node* mark = objAgreementMarks[static_cast<std::size_t>(index)];
    if (mark == nullptr) return;
    mark->SetActive(!mark->ActiveSelf());
    for (const platform::Node* each : objAgreementMarks) {
        // A mark that is not set counts as unticked, so a missing node holds the load back instead
        // of agreeing for the player.
        if (each == nullptr || !each->ActiveSelf()) return;
    }
    prefs.SetInt(PreferenceKeys::Agreement.name, 1);
    prefs.Save();
    if (objAgreementFrame != nullptr) objAgreementFrame->SetActive(false);
    StartSequence(NextScene(), "NextScene");
}

// Runs as a coroutine over many frames, reached either straight from Start or from the second
// agreement tick.
platform::Sequence Title::NextScene() {
    co_await platform::WaitSeconds{loadDelaySeconds};
    platform::SceneLoader* loader = platform::Scene::Current().Loader();
    std::shared_ptr<platform::SceneLoad> load = loader != nullptr ? loader->LoadSceneAsync("MainScene") : nullptr;
    // Covers both a scene without a loader and a loader that gave no load; the title then stays on
    // screen.
    if (!load) {
        platform::LogError("Title: nothing loads the main scene");
        co_return;
    }
    while (!load->IsDone()) {
        // Below readyProgress the bar follows the load at half scale: progress 0.6 fills 0.3 of
        // it. From readyProgress on, the scene is held for activationDelaySeconds and then allowed
        // to activate.
        if (load->Progress() < platform::SceneLoad::readyProgress) {
            if (imageLoadingBar != nullptr) imageLoadingBar->fillAmount = load->Progress() * barShare;
        } else {
            co_await platform::WaitSeconds{activationDelaySeconds};
            load->allowSceneActivation = true;
            if (imageLoadingBar != nullptr) imageLoadingBar->fillAmount = barShare;
        }
        // Gives the frame back on each pass; without it the loop would spin and block the game
        // while it waits for the load.
        co_await platform::WaitFrame{};
    }
}
