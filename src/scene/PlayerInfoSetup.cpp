#include "scene/PlayerInfoSetup.h"

#include <memory>

#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"
#include "scene/CallLog.h"
#include "scene/OutsideSetup.h"

void BuildPlayerInfo(platform::Scene& scene) {
    auto& managers = scene.Managers();
    managers.Add(std::make_unique<CallLog>());
    managers.Add(std::make_unique<UIManager>());
    BuildOutside(scene);
    auto& playerInfo = managers.Add(
        std::make_unique<PlayerInfoManager>(scene.GetScheduler(), scene.Prefs(), scene.GetDevice()));
    playerInfo.Awake();
    playerInfo.Start();
}
