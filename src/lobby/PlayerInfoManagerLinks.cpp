// The tip pages and the outside links of the player-data manager: the tutorial video and the
// store pages of the more-games list, opened through the device with the settings file's targets.
#include <string>

#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "services/OutsideSettings.h"

namespace {

// The second argument is a noun phrase that completes the log sentence, such as "tutorial video".
void OpenLink(const std::string& url, const std::string& what) {
    if (url.empty()) {
        platform::LogInfo("PlayerInfoManager: no " + what + " is set in the settings; nothing opens");
        return;
    }
    platform::Scene::Current().GetDevice().OpenURL(url);
}

// The index is used unchecked in both the links and the names, so callers must stay within them;
// the buttons below pass 0 to 5. Without settings the address is empty, and OpenLink logs that
// instead of opening anything.
void OpenMoreGame(std::size_t index) {
    const OutsideSettings* settings = OutsideSettings::GetInstance();
    OpenLink(settings != nullptr ? settings->links.moreGames[index] : std::string(),
             "store page of " + std::string(OutsideSettings::moreGameNames[index]));
}

}  // namespace

void PlayerInfoManager::ShowTipPopup() {
    // The tips start from the first page at each opening when its picture exists. A missing
    // picture or frame skips only this step, and the popup still opens.
    if (const ResourceManager* r = ResourceManager::GetInstance(); r != nullptr && imageTipFrame != nullptr && r->tipSprites.Contains(0)) {
        imageTipFrame->sprite = r->tipSprites[0];
        imageTipFrame->SetNativeSize();
    }
    lobby::Show(objTipPopup, true);
}

// No page number is stored: the page is found by comparing the shown sprite with the tip pictures.
// A sprite outside the list counts as page 0, and of two equal pictures the earlier one is found.
int PlayerInfoManager::TipPage() const {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr || imageTipFrame == nullptr) return 0;
    for (int page = 0; page < r->tipSprites.Length(); ++page) {
        if (imageTipFrame->sprite == r->tipSprites[page]) return page;
    }
    return 0;
}

void PlayerInfoManager::OnClickedChangeTipFrame(bool isLeft) {
    const ResourceManager* r = ResourceManager::GetInstance();
    // The empty list must be refused here, since the page count is the divisor below.
    if (r == nullptr || imageTipFrame == nullptr || r->tipSprites.Length() == 0) return;
    const int pages = r->tipSprites.Length();
    // Going left adds pages - 1 because a C++ remainder of a negative number is negative. With 4
    // pages, left from page 0 gives (0 + 3) % 4 = 3, and right from page 3 gives (3 + 1) % 4 = 0.
    const int page = (TipPage() + (isLeft ? pages - 1 : 1)) % pages;
    imageTipFrame->sprite = r->tipSprites[page];
    imageTipFrame->SetNativeSize();
}

void PlayerInfoManager::OnClickedTutoMovie() {
    const OutsideSettings* settings = OutsideSettings::GetInstance();
    OpenLink(settings != nullptr ? settings->links.tutorialVideo : std::string(), "tutorial video");
}

// The numbers of these six handlers must follow the order of the settings' link list and name
// list.
void PlayerInfoManager::OnClickedMoreGameBrackle() { OpenMoreGame(0); }
void PlayerInfoManager::OnClickedMoreGameGlintfall() { OpenMoreGame(1); }
void PlayerInfoManager::OnClickedMoreGamePebblerays() { OpenMoreGame(2); }
void PlayerInfoManager::OnClickedMoreGameOrchardy() { OpenMoreGame(3); }
void PlayerInfoManager::OnClickedMoreGameMurklings() { OpenMoreGame(4); }
void PlayerInfoManager::OnClickedMoreGameTumbitwhirl() { OpenMoreGame(5); }
