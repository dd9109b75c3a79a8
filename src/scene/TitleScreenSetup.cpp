// The title screen of the main scene: its picture, the logo, the loading bar that the title
// sequence fills, the tap prompt and the title button with its two tweens.
#include <string>

#include "art/LobbyPictures.h"
#include "core/DataMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/Tween.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

namespace pic = art::lobbyart;
using Language = DataMaster::LanguageType;

constexpr platform::Vec2 logoAt{0.0f, 250.0f};
constexpr platform::Vec2 loadBarAt{0.0f, -420.0f};
constexpr platform::Vec2 playAt{0.0f, -250.0f};
constexpr platform::Vec2 promptAt{0.0f, -400.0f};
constexpr platform::Vec2 collectionAt{290.0f, -560.0f};
constexpr float pulseSeconds = 0.7f;
constexpr float clickSeconds = 0.35f;

// The player's picture of a text drawn in English, Korean and Japanese.
const std::string& InLanguage(Language lang, const std::string& en, const std::string& kr, const std::string& jp) {
    if (lang == Language::Korean) return kr;
    if (lang == Language::Japanese) return jp;
    return en;
}

}  // namespace

void BuildTitleScreen(MenuManager& menu, PlayerInfoManager& player, platform::Node& title, const ResourceManager& r) {
    platform::Image& background = hudsetup::Picture(title, "Background", pic::titleBackground, {});
    background.SetSize(screenSize);
    // The title takes every touch that its buttons do not.
    background.raycastTarget = true;
    menu.imageTitleBg = &background;
    const Language lang = player.LangType();
    hudsetup::Picture(title, "Logo", lang == Language::Japanese ? r.titleLogoSpriteJP : r.titleLogoSpriteEN, logoAt);

    platform::Node& bar = hudsetup::Group(title, "LoadBar", loadBarAt);
    menu.objLoadBar = &bar;
    hudsetup::Picture(bar, "Back", pic::loadingBarBack, {});
    platform::Image& fill = hudsetup::Picture(bar, "Fill", pic::loadingBarFill, {});
    fill.fillAmount = 0.5f;
    menu.imageLoadBar = &fill;

    // The whole screen is the title button; the play picture on it pulses until the tap.
    platform::Image& tapArea = ScreenLayer(title, "TitleButton", {1.0f, 1.0f, 1.0f, 0.0f}, true);
    platform::Node& button = tapArea.GetNode();
    button.AddComponent<platform::Button>().onClick = [&menu] { menu.OnClickTitleButton(); };
    menu.objTitleButton = &button;
    platform::Image& play = hudsetup::Picture(button, "Play", r.buttonPlaySprite, playAt);
    platform::TweenScale& pulse = hudsetup::Scale(play.GetNode(), 1.0f, 1.1f, pulseSeconds, platform::Ease::InOut);
    pulse.style = platform::TweenStyle::PingPong;
    pulse.PlayForward();
    menu.tweenScaleTitleButtonNormal = &pulse;
    menu.tweenScaleTitleButtonClick = &hudsetup::Scale(button, 1.0f, 1.15f, clickSeconds);

    menu.objTouchScreenText = &hudsetup::Picture(
        title, "TouchScreenText", InLanguage(lang, r.playButtonTextEN, r.playButtonTextKR, r.playButtonTextJP), promptAt)
        .GetNode();
    menu.objTitleCollectButton =
        &PictureButton(title, "TitleCollectButton", pic::collectionIcon, collectionAt, [&player] { player.ShowCollectPopup(); })
             .GetNode();
}

}  // namespace lobbysetup
