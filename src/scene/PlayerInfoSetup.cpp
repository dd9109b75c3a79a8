#include "scene/PlayerInfoSetup.h"

#include <memory>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"
#include "scene/CallLog.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

// What a completed rewarded video pays, by what it was asked for.
void PayRewardedVideo(DataMaster::AdRequestType type) {
    using Request = DataMaster::AdRequestType;
    if (type != Request::ExtraAdItem1 && type != Request::ExtraAdItem2) return;
    GameMaster* master = GameMaster::GetInstance();
    if (master == nullptr) return;
    master->OnClickedResumeButton();
    master->AddExtraAdItem();
    if (UIManager* ui = UIManager::GetInstance()) ui->OnClickedExtraAdItemButton();
}

}  // namespace

void BuildPlayerInfo(platform::Scene& scene) {
    auto& managers = scene.Managers();
    managers.Add(std::make_unique<CallLog>());
    managers.Add(std::make_unique<UIManager>());
    auto& ads = managers.Add(std::make_unique<AdManager>());
    ads.onRewarded = PayRewardedVideo;
    managers.Add(std::make_unique<AnalyticsManager>());
    auto& playerInfo = managers.Add(
        std::make_unique<PlayerInfoManager>(scene.GetScheduler(), scene.Prefs(), scene.GetDevice()));
    playerInfo.Awake();
    playerInfo.Start();
}
