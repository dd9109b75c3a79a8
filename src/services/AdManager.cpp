#include "services/AdManager.h"

#include <string>

#include "platform/Scene.h"
#include "scene/CallLog.h"

AdManager* AdManager::GetInstance() { return platform::Scene::Current().Managers().Find<AdManager>(); }

void AdManager::HideAllAds() { CallLog::Record("AdManager::HideAllAds()"); }

void AdManager::SetRemoveAds(bool isOn) {
    CallLog::Record(std::string("AdManager::SetRemoveAds(") + (isOn ? "true" : "false") + ")");
}

void AdManager::HideBannerAD() { CallLog::Record("AdManager::HideBannerAD()"); }

void AdManager::PreLoadNativeAds() { CallLog::Record("AdManager::PreLoadNativeAds()"); }

void AdManager::LoadRewardAD() { RewardedVideoAdRewardedEvent(); }

void AdManager::RewardedVideoAdRewardedEvent() {
    if (onRewarded) onRewarded(adRequestType);
}
