// The lobby controller's side of the game service: the option popup's login button, the lobby's
// leaderboard and achievement buttons, and the cloud save and load of the progress string with
// their questions, their done popups and the last save's day and time.

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "platform/outside/AttributionClient.h"
#include "services/AnalyticsManager.h"
#include "services/GPGManager.h"

namespace {

using lobby::Show;
using Code = TextMaster::TextCode;

// Wait in PlayLoginSuccess between storing the login mark and asking the player object to check
// its packages.
constexpr float packageCheckDelaySeconds = 0.5f;
// The login log holds one of these two marks, and 0 is read as no mark yet. LoginEventConnect
// turns that 0 into -1.
constexpr int loginLogSignedIn = 1;
constexpr int loginLogSignedOut = -1;

// Without a service object the answer is false too, so a caller cannot tell that case from a
// player who is signed out.
bool IsSignedIn() {
    const GPGManager* gpg = GPGManager::GetInstance();
    return gpg != nullptr && gpg->Authenticated();
}

// Signed out, a sign-in starts with the reason and the caller stops.
bool SignInFirst(int reason) {
    // True comes back only when a sign-in was started. A missing service gives false, the same
    // answer as being signed in, so a caller that needs the service has to test for it separately.
    GPGManager* gpg = GPGManager::GetInstance();
    if (gpg == nullptr || gpg->Authenticated()) return false;
    gpg->LoginGooglePlayGames(reason);
    return true;
}

}  // namespace

// Without player data the text falls back to English. Without a label or a text table nothing
// changes.
void MenuManager::SetText(platform::Text* label, TextMaster::TextCode code) const {
    const TextMaster* texts = TextMaster::GetInstance();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (label == nullptr || texts == nullptr) return;
    label->text = texts->GetText(code, player != nullptr ? player->LangType() : DataMaster::LanguageType::English);
}

// The label names what a press will do, not the present state: a signed-in player reads Logout.
TextMaster::TextCode MenuManager::LoginLabel() const { return IsSignedIn() ? Code::Logout : Code::Login; }

void MenuManager::LoginEventConnect() {
    if (GPGManager* gpg = GPGManager::GetInstance()) gpg->LoginEventConnect([this](bool isSuccess) { LoginSuccess(isSuccess); });
    // Only a log still at 0 is filled in, so the mark of an earlier sign-in survives the start of
    // the scene.
    if (ReadInt(prefs, PreferenceKeys::LoginLog) == 0) {
        prefs.SetInt(PreferenceKeys::LoginLog.name, loginLogSignedOut);
        prefs.Save();
    }
}

// A failed sign-in changes neither the button's label nor the log.
void MenuManager::LoginSuccess(bool isSuccess) {
    if (!isSuccess) return;
    if (attribution != nullptr) attribution->TrackEvent("Login");
    StartSequence(PlayLoginSuccess(), "PlayLoginSuccess");
}

platform::Sequence MenuManager::PlayLoginSuccess() {
    // The mark is saved before the wait, so it is kept even if the sequence never resumes. The
    // player object is looked up after the wait, so no pointer to it is held across the pause.
    prefs.SetInt(PreferenceKeys::LoginLog.name, loginLogSignedIn);
    prefs.Save();
    SetText(textOptionLogin, Code::Logout);
    co_await platform::WaitSeconds{packageCheckDelaySeconds};
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->CheckHavePackages();
}

void MenuManager::OnClickedLoginButton() {
    GPGManager* gpg = GPGManager::GetInstance();
    if (gpg == nullptr) return;
    if (gpg->Authenticated()) {
        // Set by hand because the logout has not run yet: LoginLabel would still find the player
        // signed in and answer Logout.
        SetText(textOptionLogin, Code::Login);
        gpg->LogoutGooglePlayGames();
        // Stored with the next save, as every other change of the log.
        prefs.SetInt(PreferenceKeys::LoginLog.name, loginLogSignedOut);
        return;
    }
    // The callback is connected before the request goes out, so that the result of this attempt
    // can reach LoginSuccess.
    gpg->LoginEventConnect([this](bool isSuccess) { LoginSuccess(isSuccess); });
    gpg->LoginGooglePlayGames(GPGManager::ReasonLoginButton);
}

void MenuManager::OnClickShowLeaderBoardButton() {
    // Sent before the service is looked up, so the event counts presses of the button, not
    // leaderboards that opened.
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::Lobby_Google_Rank, 0, 0, 0, 0);
    }
    if (GPGManager* gpg = GPGManager::GetInstance()) gpg->ShowLeaderBoard();
}

void MenuManager::OnClickShowAchievementsButton() {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::Lobby_Google_Ach, 0, 0, 0, 0);
    }
    if (GPGManager* gpg = GPGManager::GetInstance()) gpg->ShowAchievements();
}

void MenuManager::ShowSaveQuestionPopup() {
    // The null test stands apart because SignInFirst answers false for a missing service. Without
    // it the question would open with nothing to save to. When a sign-in is started, this call
    // shows no question.
    if (GPGManager::GetInstance() == nullptr || SignInFirst(GPGManager::ReasonSaveQuestion)) return;
    ShowSavePopup(SavePopupState::SaveQuestion);
}

void MenuManager::ShowLoadQuestionPopup() {
    if (GPGManager::GetInstance() == nullptr || SignInFirst(GPGManager::ReasonLoadQuestion)) return;
    ShowSavePopup(SavePopupState::LoadQuestion);
}

void MenuManager::OnClickedSaveGameButton() {
    SignInFirst(GPGManager::ReasonSaveQuestion);
    Show(objSavePopup, false);
}

void MenuManager::OnClickedLoadGameButton() {
    SignInFirst(GPGManager::ReasonLoadQuestion);
    Show(objSavePopup, false);
}

void MenuManager::OnClickedCloudSaveGameButton() {
    GPGManager* gpg = GPGManager::GetInstance();
    const GameProgress* progress = GameProgress::GetInstance();
    if (gpg == nullptr || progress == nullptr) return;
    // The bytes are made at the press, so progress won later is not in this save. The save popup
    // stays open here; OnSavedData ends the wait and, after a save the player asked for,
    // ShowSavePopup turns the same popup to its done state.
    gpg->BackgroundSaveState(
        progress->ToBytes(),
        [this](const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave) {
            OnSavedData(day, time, isSuccess, isAutoSave);
        },
        [this] { OnTransperWait(); });
}

void MenuManager::OnClickedCloudLoadGameButton() {
    if (GPGManager* gpg = GPGManager::GetInstance()) {
        gpg->BackgroundLoadState(
            [this](const std::optional<platform::Bytes>& data, bool isSuccess) { OnLoadedData(data, isSuccess); },
            [this] { OnTransperWait(); });
    }
    // The question is hidden even when there is no service. A load that succeeds opens the same
    // popup again through ShowLoadFinishPopup.
    Show(objSavePopup, false);
}

void MenuManager::OnSavedData(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave) {
    // Comes before the result is looked at, so that no path out of this method leaves the wait
    // frame up.
    SetWaitFrameBlack(false);
    if (!isSuccess) {
        // An automatic save fails without a popup, since the player did not ask for it. It also
        // succeeds without one, but still updates the labels and the stored day and time.
        if (!isAutoSave) {
            if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowErrorPopup();
        }
        return;
    }
    if (textLastSaveTime != nullptr) {
        // An empty time hides its label instead of leaving a blank one on show.
        textLastSaveTime->GetNode().SetActive(!time.empty());
        textLastSaveTime->text = time;
    }
    if (textLastSaveDay != nullptr) textLastSaveDay->text = day;
    if (!isAutoSave) ShowSaveFinishPopup();
    // Reached only after a successful save, so a failed one leaves the day and time of the last
    // good save in place.
    prefs.SetString(PreferenceKeys::LastSaveDay.name, day);
    prefs.SetString(PreferenceKeys::LastSaveTime.name, time);
    prefs.Save();
}

void MenuManager::OnLoadedData(const std::optional<std::vector<std::uint8_t>>& data, bool isSuccess) {
    SetWaitFrameBlack(false);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (!isSuccess) {
        if (player != nullptr) player->ShowErrorPopup();
        return;
    }
    // A successful answer with no data, or with empty data, has nothing to merge: local progress
    // is left alone and the done popup still opens.
    if (data.has_value() && !data->empty()) {
        GameProgress* progress = GameProgress::GetInstance();
        if (progress == nullptr || !progress->MergeWith(*data)) {
            platform::LogError("MenuManager: the saved game is no progress string this game reads; nothing was loaded");
            if (player != nullptr) player->ShowErrorPopup();
            return;
        }
        // Reached only when the merge succeeded, so a string that cannot be read is not committed.
        // The unlock comes before the scroll, as in OnClickedFocusButton, and lastStage is read
        // after it.
        CommitLocalData();
        UnlockLastStage();
        InitScrollSlotPos(lastStage);
        if (player != nullptr) player->Init();
        Show(objMovieShareButton, false);
    }
    ShowLoadFinishPopup();
}

void MenuManager::ShowSaveFinishPopup() { ShowSavePopup(SavePopupState::SaveDone); }

void MenuManager::ShowLoadFinishPopup() { ShowSavePopup(SavePopupState::LoadDone); }

// One popup serves four states. Each call sets the texts and buttons on or off before opening it,
// so nothing of the previous state stays visible. SaveQuestion, for example, shows textSaveData
// and the save pair of buttons, and hides the other three texts, the load pair and the single OK
// button.
void MenuManager::ShowSavePopup(SavePopupState state) {
    if (const ResourceManager* r = ResourceManager::GetInstance(); r != nullptr && imageMultiLangOptionLoad != nullptr) {
        switch (state) {
            case SavePopupState::SaveQuestion:
            // Both questions share one picture; the text labels and the button pairs tell them
            // apart.
            case SavePopupState::LoadQuestion: imageMultiLangOptionLoad->sprite = r->loadQuestionEN; break;
            case SavePopupState::SaveDone: imageMultiLangOptionLoad->sprite = r->saveSuccessEN; break;
            case SavePopupState::LoadDone: imageMultiLangOptionLoad->sprite = r->loadSuccessEN; break;
        }
        imageMultiLangOptionLoad->SetNativeSize();
    }
    // The two done states share the single OK button, while each question has its own pair of
    // buttons.
    const bool isDone = state == SavePopupState::SaveDone || state == SavePopupState::LoadDone;
    auto showText = [](platform::Text* label, bool isOn) {
        if (label != nullptr) label->GetNode().SetActive(isOn);
    };
    showText(textSaveData, state == SavePopupState::SaveQuestion);
    showText(textLoadData, state == SavePopupState::LoadQuestion);
    showText(textSaveSuccess, state == SavePopupState::SaveDone);
    showText(textLoadSuccess, state == SavePopupState::LoadDone);
    Show(objOptionSaveOkButton, isDone);
    Show(objOptionSaveOkCancelButtons, state == SavePopupState::SaveQuestion);
    Show(objOptionLoadOkCancelButtons, state == SavePopupState::LoadQuestion);
    Show(objSavePopup, true);
}
