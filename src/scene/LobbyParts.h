#pragma once

namespace platform {
class Node;
class Scene;
}  // namespace platform

class MenuManager;
class PlayerInfoManager;
class PopupList;
class ResourceManager;

// The parts of the lobby's layout, one builder each, in the order BuildLobbyScreens draws them.
namespace lobbysetup {

void BuildLobbyView(MenuManager& menu, PlayerInfoManager& player, platform::Node& lobby, const ResourceManager& r);
void BuildStageMap(MenuManager& menu, platform::Node& lobby, const ResourceManager& r);
void BuildTitleScreen(MenuManager& menu, PlayerInfoManager& player, platform::Node& title, const ResourceManager& r);
void BuildSharedPopups(PlayerInfoManager& player, MenuManager& menu, platform::Node& layer, PopupList& list);
void BuildLobbyPopups(MenuManager& menu, platform::Node& layer, PopupList& list);
void BuildStageInfoPopup(MenuManager& menu, platform::Node& layer, PopupList& list, const ResourceManager& r);
void BuildRankPopups(MenuManager& menu, platform::Node& layer, PopupList& list, const ResourceManager& r);
void BuildTopBar(PlayerInfoManager& player, platform::Node& canvas, const ResourceManager& r);
void BuildCovers(MenuManager& menu, platform::Node& canvas);

// What the shared popups' frames hold, filled once the frames stand.
void BuildShopContents(platform::Scene& scene, PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r);
void BuildStarBoxContents(PlayerInfoManager& player, const ResourceManager& r);
void BuildDailyContents(PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r);

}  // namespace lobbysetup
