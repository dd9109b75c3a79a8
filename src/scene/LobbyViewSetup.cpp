// The lobby's own layout: the sky behind the map, the map, the bottom bar of the lobby's
// buttons, the video button and the hand that points at the first stage.
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "art/LobbyPictures.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

namespace pic = art::lobbyart;
using Code = TextMaster::TextCode;

// Above the banner's strip at the bottom of the screen.
constexpr float barY = -448.0f;
// Given in the lobby's coordinates, not the bar's. BarButton subtracts barY, so the buttons sit at
// -440 - (-448) = 8 pixels above the bar's centre.
constexpr float buttonY = -440.0f;
// Together with firstButtonX this centres six buttons: index 0 is at -295 and index 5 at -295 + 5
// * 118 = 295. A seventh button needs both numbers changed.
constexpr float buttonSpacing = 118.0f;
constexpr float firstButtonX = -295.0f;
constexpr float captionY = -42.0f;
constexpr platform::Vec2 starCountAt{0.0f, -52.0f};
constexpr platform::Vec2 adButtonAt{-290.0f, 470.0f};
constexpr float sideButtonX = 290.0f;
constexpr float sideButtonSpacing = 56.0f;
constexpr platform::Vec2 focusHandAt{-180.0f, 250.0f};

// Returned by value, so a caller can alter its copy, as the star count does with the font size,
// without touching the other captions.
hudsetup::LabelLook Caption() {
    hudsetup::LabelLook look;
    look.fontSize = 18;
    look.size = {150.0f, 30.0f};
    return look;
}

// One button of the bottom bar, with its caption under it.
platform::Button& BarButton(platform::Node& bar, int index, std::string name, std::string_view sprite, std::string caption,
                            std::function<void()> onClick) {
    // The index alone fixes the place, so two buttons given the same index would lie on top of
    // each other.
    const platform::Vec2 at{firstButtonX + buttonSpacing * static_cast<float>(index), buttonY - barY};
    platform::Button& button = PictureButton(bar, std::move(name), sprite, at, std::move(onClick));
    hudsetup::Label(button.GetNode(), "Caption", {0.0f, captionY}, Caption(), std::move(caption));
    return button;
}

}  // namespace

// Children are added from back to front: backdrop, map, bar, then the buttons at the sides and the
// hand. The click handlers hold references to the two managers, which therefore have to outlive
// the lobby's nodes. Nodes that are needed later are stored in the managers as plain pointers; the
// scene tree keeps the objects themselves.
void BuildLobbyView(MenuManager& menu, PlayerInfoManager& player, platform::Node& lobby, const ResourceManager& r) {
    hudsetup::Picture(lobby, "Backdrop", pic::mapBackdrop, {}).SetSize(screenSize);
    BuildStageMap(menu, lobby, r);

    platform::Node& bar = hudsetup::Group(lobby, "BottomBar", {0.0f, barY});
    // The frame takes touches so that a tap between two buttons does not reach the map behind the
    // bar.
    hudsetup::Picture(bar, "Frame", pic::bottomBar, {}).raycastTarget = true;
    BarButton(bar, 0, "OptionButton", pic::optionIcon, "", [&menu] { menu.OnClickedOptionButton(); });
    player.objDailyMenuButton = &BarButton(bar, 1, "DailyButton", pic::dailyIcon, Text(Code::Mission), [&player] {
        player.ShowDailyMission();
    }).GetNode();
    platform::Button& star = BarButton(bar, 2, "StarBoxButton", r.starRewardBoxCloseSprite, "",
                                       [&player] { player.OnClickedGetStarReward(); });
    star.GetNode().localScale = {0.8f, 0.8f, 1.0f};
    // Starts from the caption's look and changes only the font size, so the count keeps the 150 by
    // 30 box.
    hudsetup::LabelLook count = Caption();
    count.fontSize = 26;
    // The label is wired before SetStarReward is called with the count the player already has, so
    // the pointer is in place by then.
    player.textstarRewardMain = &hudsetup::Label(star.GetNode(), "StarCount", starCountAt, count);
    player.SetStarReward(player.StarRewardCount());
    // Opens the same popup as the plus button beside the gold in the top bar.
    BarButton(bar, 3, "ShopButton", pic::shopIcon, Text(Code::Shop), [&player] { player.ShowChargePopup(); });
    menu.objRankModeButton =
        &BarButton(bar, 4, "RankModeButton", pic::rankIcon, Text(Code::RankMode), [&menu] { menu.OnClickedRankGameSelectButton(); })
             .GetNode();
    BarButton(bar, 5, "CollectionButton", pic::collectionIcon, Text(Code::Collection), [&player] {
        player.ShowCollectPopup();
    });

    // The last argument picks the yellow plate; the side buttons below leave it out and get the
    // blue one.
    menu.objMenuAdButton =
        &LabelButton(lobby, "VideoButton", Text(Code::Free), adButtonAt, [&player] { player.OnClickedRewardToGoldButton(); }, true)
             .GetNode();
    menu.objMenuAdButton->localScale = {0.6f, 0.6f, 1.0f};
    // The game service's screens and the share, small, down the right side.
    const std::pair<const char*, std::pair<std::string, std::function<void()>>> sideButtons[] = {
        {"LeaderBoardButton", {Text(Code::Score), [&menu] { menu.OnClickShowLeaderBoardButton(); }}},
        {"AchievementsButton", {Text(Code::Level), [&menu] { menu.OnClickShowAchievementsButton(); }}},
        {"ShareButton", {"Wispwhirl", [&menu] { menu.OnClickedSharedButton(); }}},
    };
    // The column starts level with the video button and goes down by 56 pixels: y is 470, 414 and
    // 358. At a scale of 0.6 a label's 60-pixel box is 36 high, which leaves 20 pixels between
    // neighbouring boxes. The array is const, so each text and handler is copied into its button.
    for (std::size_t i = 0; i < std::size(sideButtons); ++i) {
        const platform::Vec2 at{sideButtonX, adButtonAt.y - sideButtonSpacing * static_cast<float>(i)};
        LabelButton(lobby, sideButtons[i].first, sideButtons[i].second.first, at, sideButtons[i].second.second).GetNode().localScale =
            {0.6f, 0.6f, 1.0f};
    }
    // Added last so that it is drawn over the map and the buttons it may overlap.
    menu.objFirstFocusHand = &hudsetup::Picture(lobby, "FocusHand", r.handClickBigSprite, focusHandAt, 1.0f, false).GetNode();
}

}  // namespace lobbysetup
