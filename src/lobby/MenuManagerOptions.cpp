// The lobby controller's small features around the map: the option popup's switches, the
// language choice, coupon entry, the share intent and the movie-share mark, and the outside links.
// Links and shares go to the device with the fixed targets of the settings file, never to a shell.

#include <algorithm>
#include <cctype>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "services/OutsideSettings.h"

namespace {

using lobby::Show;

// Time between the press on the movie-share button and the storing of its mark.
constexpr float movieShareMarkSeconds = 2.0f;
constexpr const char* gameTitle = "Wispwhirl";
constexpr const char* shareChooserTitle = "Share Via";
constexpr const char* koreanShareLine = "다양한 미션과 짜릿한 손맛을 경험하세요.";
constexpr const char* supportMailSubject = "Subject";

// The pointer leads into the settings object, which keeps ownership. It is null when there are no
// settings; callers then pass on an empty string, which OpenLink answers by opening nothing.
const OutsideSettings::Links* Links() {
    const OutsideSettings* settings = OutsideSettings::GetInstance();
    return settings != nullptr ? &settings->links : nullptr;
}

// Printable ASCII from space to tilde. The bytes of a multi-byte UTF-8 character fall outside this
// range whether char is signed or not, so such a character is dropped whole.
bool IsCouponCharacter(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

void MenuManager::OnClickedOptionButton() {
    OnClickClosePopupButton();
    // Label, sprites and push mark are refreshed before the popup is shown, so it opens with the
    // current state, even if the sign-in changed since the last time.
    SetText(textOptionLogin, LoginLabel());
    SetOptionMusicButtonSprite();
    SetOptionSEButtonSprite();
    SetOptionPushButtonMark();
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowOptionPopup();
}

void MenuManager::OnClickedOptionMusicButton() {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->ChangeMusicVolume();
    SetOptionMusicButtonSprite();
}

void MenuManager::OnClickedOptionSEButton() {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->ChangeSEVolume();
    SetOptionSEButtonSprite();
}

void MenuManager::OnClickedOptionPushButton() {
    // A stored value other than 1 counts as off, so the first press turns it into 1; after that
    // the value alternates between 0 and 1.
    enablePush = enablePush == 1 ? 0 : 1;
    prefs.SetInt(PreferenceKeys::EnablePush.name, enablePush);
    prefs.Save();
    SetOptionPushButtonMark();
}

// At most one mark stays on. An index that matches no entry, such as -1, turns them all off.
void MenuManager::ShowLangCheckMark(int index) {
    for (std::size_t i = 0; i < imageLangCheckMarks.size(); ++i) {
        if (imageLangCheckMarks[i] != nullptr) imageLangCheckMarks[i]->GetNode().SetActive(static_cast<int>(i) == index);
    }
}

void MenuManager::OnClickedOpenLangPopup() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    Show(objOptionLangPopup, true);
    // Without player data the marks stay as they were, though the popup still opens.
    if (player != nullptr) ShowLangCheckMark(ToInt(player->LangType()));
}

void MenuManager::OnClickedChangeLang(int index) {
    // Valid indices run from 0 to languageCount - 1. The test comes first, so a wrong index moves
    // no mark and does not reach SetLanguage.
    if (index < 0 || index >= DataMaster::languageCount) {
        platform::LogWarning("MenuManager: there is no language " + std::to_string(index) + "; the language stays as it is");
        return;
    }
    ShowLangCheckMark(index);
    // The player's language has to change before SetLanguageUI runs, because that pass reads the
    // new language from the player and finds the old texts through labelLanguage. The other way
    // round, the labels would be redone in the old language.
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->SetLanguage(index);
    SetLanguageUI();
}

void MenuManager::OnClickedChangeLanguageEN() {
    // Same order as in OnClickedChangeLang, but the popup closes afterwards, while the list leaves
    // it open.
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->SetEnglish();
    SetLanguageUI();
    Show(objOptionLangPopup, false);
}

void MenuManager::OnClickedChangeLanguageKR() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->SetKorean();
    SetLanguageUI();
    Show(objOptionLangPopup, false);
}

void MenuManager::OnClickedShowCouponPopupButton() {
    // Each opening starts with an empty field, so a code from an earlier visit does not stay in
    // it.
    if (inputCouponNum != nullptr) inputCouponNum->text.clear();
    Show(objCouponPopup, true);
}

void MenuManager::OnCouponInput(std::string_view typed) {
    if (inputCouponNum == nullptr || !IsActivedCouponPopup()) return;
    std::string& field = inputCouponNum->text;
    for (const char c : typed) {
        // The limit is tested for each character, so a long input fills the field and only the
        // rest is lost: with one place free, typing AB adds just A.
        if (field.size() >= couponMaxLength) break;
        if (IsCouponCharacter(c)) field.push_back(c);
    }
}

void MenuManager::OnCouponBackspace() {
    // The test for an empty field is required, as pop_back on an empty string is undefined.
    // OnCouponInput adds only one-byte characters, so removing one byte removes one such
    // character.
    if (inputCouponNum != nullptr && IsActivedCouponPopup() && !inputCouponNum->text.empty()) inputCouponNum->text.pop_back();
}

void MenuManager::CheckTypedText() {
    const platform::Input& input = platform::Scene::Current().GetInput();
    // Backspaces are applied before the new text, whatever order the keys came in. With AB in the
    // field, one backspace and a C in the same call give AC.
    for (int i = 0; i < input.Backspaces(); ++i) OnCouponBackspace();
    if (!input.TypedText().empty()) OnCouponInput(input.TypedText());
}

void MenuManager::OnClickedSendCouponCodeButton() {
    if (inputCouponNum == nullptr || inputCouponNum->text.empty()) return;
    std::string code = inputCouponNum->text;
    std::erase(code, ' ');
    // The lambda takes an unsigned char because toupper is undefined for negative values other
    // than EOF. Together with the removal of spaces, "ab 12" becomes "AB12".
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    inputCouponNum->text = code;
    Show(objCouponPopup, false);
}

// An empty url means the link is not set: it is logged under the name given in what, and the
// device is not called.
void MenuManager::OpenLink(const std::string& url, const char* what) {
    if (url.empty()) {
        platform::LogInfo(std::string("MenuManager: no ") + what + " is set in the settings; nothing opens");
        return;
    }
    device.OpenURL(url);
}

void MenuManager::OnClickedSharedButton() { StartSequence(ShareAndroidText(), "ShareAndroidText"); }

platform::Sequence MenuManager::ShareAndroidText() {
    const OutsideSettings::Links* links = Links();
    // The page and the text are copied into strings before the wait, so nothing after it depends
    // on the settings or the player object. A Korean text is the fixed line, a line break, a space
    // and the page; in other languages it is the page alone.
    const std::string page = links != nullptr ? links->storeWeb : std::string();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isKorean = player != nullptr && player->LangType() == DataMaster::LanguageType::Korean;
    const std::string text = isKorean ? std::string(koreanShareLine) + "\n " + page : page;
    co_await platform::WaitSeconds{0.0f};
    device.Share(gameTitle, gameTitle, text, shareChooserTitle);
}

void MenuManager::OnClickedShowMovieShareButton() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowFacebookSharePopup();
}

void MenuManager::OnClickedMovieShareButton() {
    const OutsideSettings::Links* links = Links();
    OpenLink(links != nullptr ? links->developerPage : std::string(), "developer page");
    // The button is hidden at once, while the stored mark follows only when PlayMovieShareButton
    // has waited.
    Show(objMovieShareButton, false);
    OnClickClosePopupButton();
    StartSequence(PlayMovieShareButton(), "PlayMovieShareButton");
}

platform::Sequence MenuManager::PlayMovieShareButton() {
    co_await platform::WaitSeconds{movieShareMarkSeconds};
    // The value is set to 1, not counted up, so repeating the share leaves the same mark.
    prefs.SetInt(PreferenceKeys::MovieShareCount.name, 1);
    prefs.Save();
}

void MenuManager::OnClickedMoreGameButton() {
    const OutsideSettings::Links* links = Links();
    OpenLink(links != nullptr ? links->developerPage : std::string(), "developer page");
}

// These three buttons open the developer page too, so a change to OnClickedMoreGameButton reaches
// all of them.
void MenuManager::OnClickedMoreGameFacebookButton() { OnClickedMoreGameButton(); }
void MenuManager::OnClickedUpdateGameButton() { OnClickedMoreGameButton(); }
void MenuManager::OnClickedLikeButton() { OnClickedMoreGameButton(); }

void MenuManager::OnClickedMailButton() { OnClickedSendMail(); }

void MenuManager::OnClickedSendMail() {
    const OutsideSettings::Links* links = Links();
    // The address was checked when the settings were read; nothing typed by the player goes in.
    const std::string address = links != nullptr ? links->supportAddress : std::string();
    // A missing address has to give an empty string. With the prefix added it would no longer be
    // empty, and OpenLink would open a mail without a recipient.
    OpenLink(address.empty() ? std::string() : "mailto:" + address + "?subject=" + supportMailSubject + "&body=",
             "support address");
}

void MenuManager::OnClickedReviewOKButton() {
    const OutsideSettings::Links* links = Links();
    OpenLink(links != nullptr ? links->storeApp : std::string(), "store page");
    // The member and the stored value are set together so that they agree. This happens even when
    // no store page is set and nothing opens.
    reviewTotalCount = 1;
    prefs.SetInt(PreferenceKeys::ReviewCheckTotal.name, 1);
    prefs.Save();
}

void MenuManager::OnClickedFocusButton() {
    // The unlock comes first, so the scroll uses lastStage as it stands after it.
    UnlockLastStage();
    InitScrollSlotPos(lastStage);
}

void MenuManager::OnClickedClearDebugButton() {
    if (textDebug != nullptr) textDebug->text.clear();
}
