// The layers over every view: the top bar with the gold and the store's shortcut, the frame kept
// for a native ad, the black cover of the view switches and the two wait frames.
#include "art/LobbyPictures.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/FrameAnimator.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

namespace pic = art::lobbyart;

// Both bars start off the screen; the player-data manager moves them.
constexpr platform::Vec2 offScreen{0.0f, 2500.0f};
constexpr platform::Vec2 topFrameAt{0.0f, 80.0f};
constexpr platform::Vec2 coinAt{-270.0f, 96.0f};
constexpr platform::Vec2 goldAt{-150.0f, 96.0f};
constexpr platform::Vec2 plusAt{-30.0f, 96.0f};
constexpr float coverSeconds = 0.5f;
constexpr float waitFrameAlpha = 0.6f;

}  // namespace

void BuildTopBar(PlayerInfoManager& player, platform::Node& canvas, const ResourceManager& r) {
    platform::Node& bar = hudsetup::Group(canvas, "HeartUI", offScreen);
    player.objHeartUI = &bar;
    hudsetup::Picture(bar, "Frame", pic::topBar, topFrameAt).raycastTarget = true;
    hudsetup::Picture(bar, "Coin", r.coinIconSprite, coinAt);
    hudsetup::LabelLook gold;
    gold.fontSize = 34;
    gold.size = {200.0f, 50.0f};
    player.textGoldCount = &hudsetup::Label(bar, "Gold", goldAt, gold);
    player.SetGoldUI(player.Gold());
    PictureButton(bar, "GoldPlusButton", pic::plusButton, plusAt, [&player] { player.ShowChargePopup(); });

    player.objNativeAdsFrame = &hudsetup::Group(canvas, "NativeAdsFrame", offScreen);
}

void BuildCovers(MenuManager& menu, platform::Node& canvas) {
    platform::Image& cover = ScreenLayer(canvas, "AllBlackFrame", {0.0f, 0.0f, 0.0f, 1.0f}, true, false);
    menu.objAllBlackFrame = &cover.GetNode();
    auto& animator = cover.GetNode().AddComponent<platform::FrameAnimator>();
    animator.AddState("AllBlack", coverSeconds, false, [](platform::Node& node, float t) { node.alpha = t; });
    animator.AddState("AllBlack_Re", coverSeconds, false, [](platform::Node& node, float t) { node.alpha = 1.0f - t; });
    menu.aniAllBlack = &animator;

    menu.objTouchBlockBlack = &ScreenLayer(canvas, "TouchBlockBlack", {0.0f, 0.0f, 0.0f, waitFrameAlpha}, true, false).GetNode();
    menu.objTouchBlockInvisible =
        &ScreenLayer(canvas, "TouchBlockInvisible", {0.0f, 0.0f, 0.0f, 0.0f}, true, false).GetNode();
}

}  // namespace lobbysetup
