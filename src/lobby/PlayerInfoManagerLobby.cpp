// The top bar and the native-ad frame of the player-data manager: moved on and off the screen,
// never hidden, so that they keep their state while away; and the pre-stage booster flags.
#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"

namespace {

constexpr platform::Vec3 heartUIOnScreen{0.0f, 500.0f, 0.0f};
constexpr platform::Vec3 nativeAdsOnScreen{0.0f, 125.0f, 0.0f};
constexpr platform::Vec3 offScreen{0.0f, 2500.0f, 0.0f};

void Place(platform::Node* bar, platform::Vec3 position) {
    if (bar != nullptr) bar->localPosition = position;
}

}  // namespace

void PlayerInfoManager::ShowNativeAdFrame(bool isOn) { Place(objNativeAdsFrame, isOn ? nativeAdsOnScreen : offScreen); }

void PlayerInfoManager::ShowHeartUI() {
    if (const MenuManager* menu = MenuManager::GetInstance(); menu != nullptr && menu->debugMode) return;
    Place(objHeartUI, heartUIOnScreen);
}

void PlayerInfoManager::HideHeartUI() { Place(objHeartUI, offScreen); }

bool PlayerInfoManager::IsHeartUIShown() const { return objHeartUI != nullptr && objHeartUI->localPosition == heartUIOnScreen; }

bool PlayerInfoManager::IsNativeAdFrameShown() const {
    return objNativeAdsFrame != nullptr && objNativeAdsFrame->localPosition == nativeAdsOnScreen;
}

void PlayerInfoManager::SetReadyItem(int index, bool isOn) {
    if (index >= 0 && index < readyItemCount) isReadyItems[static_cast<std::size_t>(index)] = isOn;
}
