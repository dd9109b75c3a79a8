#pragma once

#include <string_view>

namespace platform {
class SpriteLibrary;
}

// The pictures of the start-up scenes, the title and the lobby that no code picks at run time:
// the backgrounds, panels, bars, buttons and icons the scenes lay out once. They are found in the
// sprite library by these names.
namespace art::lobbyart {

// Drawn small and stretched over the screen, or over one page of the map.
inline constexpr std::string_view titleBackground = "lobby-title-background";
inline constexpr std::string_view mapBackdrop = "lobby-map-backdrop";
inline constexpr std::string_view mapPage = "lobby-map-page";
inline constexpr std::string_view loadingBarBack = "lobby-loading-back";
inline constexpr std::string_view loadingBarFill = "lobby-loading-fill";
inline constexpr std::string_view panel = "lobby-panel";
inline constexpr std::string_view panelSmall = "lobby-panel-small";
inline constexpr std::string_view closeButton = "lobby-close";
inline constexpr std::string_view topBar = "lobby-top-bar";
inline constexpr std::string_view bottomBar = "lobby-bottom-bar";
inline constexpr std::string_view plusButton = "lobby-plus";
inline constexpr std::string_view optionIcon = "lobby-option";
inline constexpr std::string_view dailyIcon = "lobby-daily";
inline constexpr std::string_view shopIcon = "lobby-shop";
inline constexpr std::string_view rankIcon = "lobby-rank";
inline constexpr std::string_view collectionIcon = "lobby-collection";
inline constexpr std::string_view marker = "lobby-next-marker";
inline constexpr std::string_view checkBox = "lobby-check-box";
inline constexpr std::string_view checkMark = "lobby-check-mark";
inline constexpr std::string_view boxShadow = "lobby-box-shadow";

// The stretched pictures are drawn at this many pixels a canvas pixel's worth.
inline constexpr float stretchedScale = 0.25f;

// Names every picture above in the library; each is drawn when first shown.
void MakeLobbyPictures(platform::SpriteLibrary& library);

}  // namespace art::lobbyart
