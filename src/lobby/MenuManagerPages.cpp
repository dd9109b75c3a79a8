// The lobby controller's pages between stages: the review prompt after a clear and the five intro
// pages after the very first login reward, which lead into stage play.

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

using lobby::Show;
using Code = TextMaster::TextCode;

// The review prompt waits for this many counted clears.
constexpr int reviewAfterClears = 12;
constexpr int introPageCount = 5;
// The skip button goes from page 0 straight to page 3, so pages 1 and 2 are seen only by stepping
// on with HideTutoInfoPopup.
constexpr int introSkipFrom = 0;
constexpr int introSkipTo = 3;
constexpr int introLastPage = 4;

// Indexed by the page number without a bounds check in ShowTutoInfoPage, so the length and order
// must follow the intro pages.
constexpr Code introTitles[introPageCount] = {Code::TutorialTitle1, Code::TutorialTitle2, Code::TutorialTitle3,
                                              Code::TutorialTitle4, Code::TutorialTitle5};

}  // namespace

// Either shows the prompt and ends there, leaving the next stage to OnClickedCloseReviewPopup, or
// falls through to the start button and the black frame. The early co_return keeps a stage from
// starting behind the open prompt.
platform::Sequence MenuManager::PlayReviewPopup() {
    const AdManager* ads = AdManager::GetInstance();
    const int adCount = ads != nullptr ? ads->GetAdCount() : 0;
    // The comparison is strict: a counter of 12 still goes to the else branch, 13 passes. An ad
    // count of 0, which a null ad manager also gives, holds the prompt back whatever the counter
    // says.
    if (reviewCounter > reviewAfterClears && adCount != 0) {
        ResetReviewCounter();
        if (reviewTotalCount != 1) {
            co_await platform::WaitSeconds{0.0f};
            Show(objEventPopup, true);
            co_return;
        }
    } else {
        AddReviewCounter();
    }
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedStageStartButton();
    SetAllBlackFrame(true);
}

// No page number is stored; the sprite on the popup is the state. The result is its index in
// tutoInfoSprites, or -1 when the image is missing or shows some other picture.
int MenuManager::TutoInfoPage() const {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr || imageTutoInfoPopup == nullptr) return -1;
    for (int page = 0; page < r->tutoInfoSprites.Length(); ++page) {
        if (imageTutoInfoPopup->sprite == r->tutoInfoSprites[page]) return page;
    }
    return -1;
}

void MenuManager::ShowTutoInfoPage(int page) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r != nullptr && imageTutoInfoPopup != nullptr && r->tutoInfoSprites.Contains(page)) {
        imageTutoInfoPopup->sprite = r->tutoInfoSprites[page];
        imageTutoInfoPopup->SetNativeSize();
    }
    SetText(textTutoInfoPopup, introTitles[page]);
}

void MenuManager::OnClickedCloseRewardButton() {
    // Taken before the popup is closed, because the test asks whether the reward popup is still
    // showing.
    const bool isFirstReward = IsActivedRewardPopup() && lastStage == 1 &&
                               prefs.GetInt(PreferenceKeys::DailyRewardNum.name, 0) == 1;
    OnClickClosePopupButton();
    if (!isFirstReward) return;
    ShowTutoInfoPage(0);
    SetText(textTutoInfoNext, Code::Next);
    Show(objTutoInfoPopup, true);
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->HideHeartUI();
}

void MenuManager::StartLastStage() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
        player->InitStageInfo(lastStage);
        player->OnClickedStageStartButton();
    }
}

void MenuManager::HideTutoInfoPopup() {
    const int page = TutoInfoPage();
    // Pages 0 to 3 move on by one. Page 4 and the unknown page -1 both drop to the code below,
    // which closes the popup over a running game or else starts the last stage.
    if (page >= 0 && page < introLastPage) {
        ShowTutoInfoPage(page + 1);
        return;
    }
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player != nullptr && player->IsGaming()) {
        Show(objTutoInfoPopup, false);
        player->ShowHeartUI();
        return;
    }
    StartLastStage();
    Show(objTutoInfoPopup, false);
}

// With the intro open, page 0 leads to 3 and page 3 to 4, where the label becomes Play. Any other
// page, including -1, starts the stage and sends the analytics event.
void MenuManager::OnClickedDirectMissionButton() {
    if (IsActivedTutoInfoPopup()) {
        const int page = TutoInfoPage();
        if (page == introSkipFrom) {
            ShowTutoInfoPage(introSkipTo);
            return;
        }
        if (page == introSkipTo) {
            ShowTutoInfoPage(introLastPage);
            SetText(textTutoInfoNext, Code::Play);
            return;
        }
        StartLastStage();
        Show(objTutoInfoPopup, false);
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
            analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::Intro_PageStart, 0, 0, 0, 0);
        }
        return;
    }
    StartLastStage();
    Show(objTutoInfoPopup, false);
}

void MenuManager::OnClickedCloseTutoInfoPopup() {
    Show(objTutoInfoPopup, false);
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowHeartUI();
}
