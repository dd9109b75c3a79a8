// The stage map's layout: the scroll view between the top and bottom bars, one page of stage
// buttons in a grid over a page of meadow, and the geometry that lines the pages up with the
// scroll position.
#include <memory>
#include <string>

#include "art/LobbyPictures.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "lobby/SlotStage.h"
#include "platform/GridLayoutGroup.h"
#include "platform/ScrollView.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

namespace pic = art::lobbyart;

constexpr int columns = 4;
constexpr float rowHeight = 140.0f;
constexpr platform::Vec2 cellSize{170.0f, rowHeight};
// The map shows every stage's row in 500 rows; a page of 80 stages is 20 rows. The page holds
// 28 rows of buttons, so that the view (under 8 rows high) never shows a row past it before the
// next page takes over.
constexpr int mapRows = 500;
constexpr int pageRows = 20;
constexpr int slotRows = 28;
constexpr int slotCount = slotRows * columns;
// The first row starts this far below the top of the map: the page turns as the view's top passes it.
constexpr float mapTopPadding = 195.0f;
// The view runs from under the top bar to the bottom bar.
constexpr float viewTop = 520.0f;
constexpr float viewBottom = -370.0f;
constexpr float viewHeight = viewTop - viewBottom;
constexpr platform::Vec2 hitArea{150.0f, 130.0f};
constexpr platform::Vec2 goalIconAt{40.0f, 36.0f};
constexpr float goalIconScale = 0.6f;

}  // namespace

void BuildStageMap(MenuManager& menu, platform::Node& lobby, const ResourceManager& r) {
    platform::Node& map = hudsetup::Group(lobby, "StageMap");
    menu.objMenuStageUI = &map;

    platform::Node& view = hudsetup::Group(map, "MapScroll", {0.0f, (viewTop + viewBottom) * 0.5f});
    auto& viewport = view.AddComponent<platform::Image>();
    viewport.SetSize({cellSize.x * columns, viewHeight});
    viewport.color = {1.0f, 1.0f, 1.0f, 0.0f};
    auto& scroll = view.AddComponent<platform::ScrollView>();
    platform::Node& content = hudsetup::Group(view, "MapContent");
    scroll.content = &content;
    scroll.viewportSize.y = viewHeight;
    scroll.contentHeight = viewHeight + mapRows * rowHeight;
    scroll.SetVerticalNormalizedPosition(1.0f);
    menu.scrollRect = &scroll;
    menu.scrollContentRectTrans = &content;

    platform::Node& gridNode = hudsetup::Group(content, "MapGrid", {0.0f, -mapTopPadding});
    auto& grid = gridNode.AddComponent<platform::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.columns = columns;
    menu.scrollGridGroup = &grid;
    menu.f1 = mapRows * rowHeight;
    menu.f2 = 1.0f / (pageRows * rowHeight);
    menu.f3 = -mapTopPadding;
    menu.f4 = pageRows * rowHeight;

    platform::Image& page = hudsetup::Picture(gridNode, "PageBackground", pic::mapPage, {0.0f, -slotRows * rowHeight * 0.5f});
    page.SetSize({screenSize.x, slotRows * rowHeight});
    page.GetNode().AddComponent<platform::LayoutElement>().ignoreLayout = true;

    for (int i = 0; i < slotCount; ++i) {
        platform::Node& node = gridNode.AddChild("Stage" + std::to_string(i + 1));
        auto& hit = node.AddComponent<platform::Image>();
        hit.SetSize(hitArea);
        hit.color = {1.0f, 1.0f, 1.0f, 0.0f};
        auto& slot = node.AddComponent<SlotStage>();
        slot.imageBackground = &hudsetup::Picture(node, "Background", r.stageUnlockSprites[0], {});
        slot.imageGoalIcon = &hudsetup::Picture(node, "GoalIcon", r.clearTypeTurnSprites[0], goalIconAt, goalIconScale);
        hudsetup::LabelLook number;
        number.fontSize = 36;
        number.size = {110.0f, 50.0f};
        slot.textStageLevel = &hudsetup::Label(node, "Level", {0.0f, -2.0f}, number);
        node.AddComponent<platform::Button>().onClick = [&slot] { slot.OnClickedOpenPopupInfoButton(); };
        menu.slotStage.push_back(&slot);
    }
    grid.Layout();

    platform::Image& marker = hudsetup::Picture(map, "CurrentStep", pic::marker, {}, 1.0f, false);
    menu.currentStepEffect = &marker.GetNode();
    hudsetup::Scale(marker.GetNode(), 0.92f, 1.06f, 0.6f, platform::Ease::InOut).style = platform::TweenStyle::PingPong;
    marker.GetNode().GetComponent<platform::TweenScale>()->PlayForward();
}

}  // namespace lobbysetup
