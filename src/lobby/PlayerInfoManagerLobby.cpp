#include <string>

#include "core/PlayerInfoManager.h"
#include "scene/CallLog.h"

// The lobby's features of the player-data manager that its store calls. The lobby is not built
// yet: each call is recorded in the scene's CallLog.

void PlayerInfoManager::ShowNativeAdFrame(bool isOn) {
    CallLog::Record(std::string("PlayerInfoManager::ShowNativeAdFrame(") + (isOn ? "true" : "false") + ")");
}

void PlayerInfoManager::ShowHeartUI() { CallLog::Record("PlayerInfoManager::ShowHeartUI()"); }

void PlayerInfoManager::HideHeartUI() { CallLog::Record("PlayerInfoManager::HideHeartUI()"); }

void PlayerInfoManager::SetReadyItem(int index, bool isOn) {
    if (index >= 0 && index < readyItemCount) isReadyItems[static_cast<std::size_t>(index)] = isOn;
}
