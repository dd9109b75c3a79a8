// The lobby's managers and the layout of everything around the board: what an editor would
// have wired into the lobby controller and the player-data manager.
#include "scene/LobbySetup.h"

#include <memory>

#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "scene/LobbyParts.h"
#include "scene/PopupList.h"

// Must run after the player data is in the scene. The check comes before anything is added, so a
// failed call leaves the managers as they were.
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
    // The outside clients are optional. When present, the social and push clients are in place
    // before Awake runs, while the attribution client is handed over only at the end, after the
    // stage records are loaded.
    if (auto* clients = managers.Find<platform::LocalOutsideClients>()) {
        menu.socialClient = &clients->Social();
        menu.pushClient = &clients->Push();
    }
    menu.Awake();
    // The handler keeps a reference to the controller, which the scene's managers own; the
    // controller has to stay there as long as updates run.
    scene.AddUpdateHandler([&menu] { menu.CheckTypedText(); });
    menu.LoadLocalData();
    menu.labelLanguage = player->LangType();
    if (auto* clients = managers.Find<platform::LocalOutsideClients>()) menu.attribution = &clients->Attribution();
}

// All three managers are checked before the first change, so a failure leaves neither a popup list
// nor a half-wired controller behind.
void BuildLobbyScreens(platform::Scene& scene, const LobbyGroups& groups) {
    auto& managers = scene.Managers();
    MenuManager* menu = managers.Find<MenuManager>();
    PlayerInfoManager* player = managers.Find<PlayerInfoManager>();
    const ResourceManager* resources = managers.Find<ResourceManager>();
    if (menu == nullptr || player == nullptr || resources == nullptr) {
        platform::LogError("BuildLobbyScreens: the scene has no lobby, player data or sprite registry; no lobby is shown");
        return;
    }
    // Owned by the scene's managers, so it outlives this call; the two popup builders below
    // receive it by reference.
    PopupList& popups = managers.Add(std::make_unique<PopupList>());
    menu->canvasScaler = groups.canvas.GetComponent<platform::CanvasScaler>();
    menu->objCanvas = &groups.canvas;
    menu->eventSystem = &scene.GetEventSystem();
    menu->objMainMenuUI = &groups.lobby;
    menu->objMainGameUI = &groups.game;
    menu->objMenuTitleUI = &groups.title;
    // The only group passed as a pointer: it comes from a lookup by name.
    menu->objMainGame = groups.board;

    // Drawn in this order: the lobby, the title over it, the popups over both views, the top bar,
    // the native-ad frame, the black cover and the wait frames over everything.
    lobbysetup::BuildLobbyView(*menu, *player, groups.lobby, *resources);
    // The lobby and the title go into groups that already stand, so their depth was settled when
    // those groups were made. For what is added to the canvas itself, from the shared popups on,
    // the order of these calls is the drawing order.
    lobbysetup::BuildTitleScreen(*menu, *player, groups.title, *resources);
    lobbysetup::BuildSharedPopups(*player, *menu, groups.canvas.AddChild("SharedPopups"), popups);
    lobbysetup::BuildLobbyPopups(*menu, groups.canvas.AddChild("LobbyPopups"), popups);
    // The three content builders take no frames as arguments; they rely on BuildSharedPopups
    // having run.
    lobbysetup::BuildShopContents(scene, *player, *menu, *resources);
    lobbysetup::BuildStarBoxContents(*player, *resources);
    lobbysetup::BuildDailyContents(*player, *menu, *resources);
    lobbysetup::BuildTopBar(*player, groups.canvas, *resources);
    lobbysetup::BuildCovers(*menu, groups.canvas);
}
