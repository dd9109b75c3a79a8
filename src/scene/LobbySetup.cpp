#include "scene/LobbySetup.h"

#include <memory>

#include "core/PlayerInfoManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

void BuildLobby(platform::Scene& scene) {
    auto& managers = scene.Managers();
    PlayerInfoManager* player = managers.Find<PlayerInfoManager>();
    if (player == nullptr) {
        platform::LogError("BuildLobby: the scene has no player data; the lobby is not built");
        return;
    }
    managers.Add(std::make_unique<GameProgress>(scene.Prefs(), *player));
    auto& menu =
        managers.Add(std::make_unique<MenuManager>(scene.GetScheduler(), scene.Prefs(), scene.GetDevice()));
    menu.LoadLocalData();
}
