#include "scene/PlayerInfoSetup.h"

#include <memory>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"
#include "scene/CallLog.h"
#include "scene/OutsideSetup.h"

void BuildPlayerInfo(platform::Scene& scene) {
    // Every later read of the store, by whatever manager, finds each value of the type its key has.
    CheckStoredPreferences(scene.Prefs());
    auto& managers = scene.Managers();
    managers.Add(std::make_unique<CallLog>());
    managers.Add(std::make_unique<UIManager>());
    BuildOutside(scene);
    auto& playerInfo = managers.Add(
        std::make_unique<PlayerInfoManager>(scene.GetScheduler(), scene.Prefs(), scene.GetDevice()));
    playerInfo.Awake();
    playerInfo.Start();
}
