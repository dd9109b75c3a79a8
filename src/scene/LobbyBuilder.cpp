// The lobby's builders: one place that knows how a lobby button, popup or layer is laid out.
#include "scene/LobbyBuilder.h"

#include <utility>

#include "art/LobbyPictures.h"
#include "core/LanguageTags.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "scene/HudBuilder.h"

namespace lobbysetup {

namespace {

namespace pic = art::lobbyart;

// Layout numbers of the popup frame, in canvas pixels from the panel's own centre. The small
// panel's title and close button both sit 200 pixels lower than the large one's (364 to 164, 372
// to 172), so a change to one panel's height has to move both of its offsets.
constexpr float backingAlpha = 0.55f;
constexpr platform::Vec2 panelTitleAt{0.0f, 364.0f};
constexpr platform::Vec2 smallPanelTitleAt{0.0f, 164.0f};
constexpr platform::Vec2 closeAt{268.0f, 372.0f};
constexpr platform::Vec2 smallCloseAt{248.0f, 172.0f};
constexpr platform::Color ink{0.24f, 0.15f, 0.42f, 1.0f};

}  // namespace

namespace {

// Asked anew on each call and never cached, so text built later follows a language changed in
// between. Without a player-data manager the answer is English.
DataMaster::LanguageType PlayerLanguage() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    return player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
}

}  // namespace

// Gives an empty string when no text table exists yet, so the table has to be in the scene before
// any captions are built.
std::string Text(TextMaster::TextCode code) {
    const TextMaster* texts = TextMaster::GetInstance();
    return texts == nullptr ? std::string() : std::string(texts->GetText(code, PlayerLanguage()));
}

// The tag is written once, from the language at the time of the call; a label that already stands
// keeps its old tag until this runs on it again.
void InPlayerLanguage(platform::Text& label) { label.language = std::string(LanguageTag(PlayerLanguage())); }

// Touch blocking and colour are set independently, so a layer with alpha 0 can still hold touches
// back.
platform::Image& ScreenLayer(platform::Node& parent, std::string name, platform::Color color, bool takesTouches, bool active) {
    platform::Node& node = hudsetup::Group(parent, std::move(name), {}, active);
    auto& image = node.AddComponent<platform::Image>();
    image.SetSize(screenSize);
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

platform::Button& PictureButton(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position,
                                std::function<void()> onClick) {
    // The picture and the button share one node. The picture is made a touch target here, since it
    // is the button's hit area.
    platform::Image& image = hudsetup::Picture(parent, std::move(name), sprite, position);
    image.raycastTarget = true;
    auto& button = image.GetNode().AddComponent<platform::Button>();
    button.onClick = std::move(onClick);
    return button;
}

platform::Button& LabelButton(platform::Node& parent, std::string name, std::string label, platform::Vec2 position,
                              std::function<void()> onClick, bool yellow) {
    // A missing registry only leaves the plate's name empty; the button still gets its label and
    // its handler.
    const ResourceManager* r = ResourceManager::GetInstance();
    const std::string plate = r == nullptr ? std::string() : (yellow ? r->buttonSpriteYellow : r->buttonSpriteBlue);
    platform::Button& button = PictureButton(parent, std::move(name), plate, position, std::move(onClick));
    hudsetup::LabelLook look;
    look.fontSize = 26;
    look.size = {224.0f, 60.0f};
    InPlayerLanguage(hudsetup::Label(button.GetNode(), "Label", {0.0f, 4.0f}, look, std::move(label)));
    return button;
}

// Root, backing and panel form one subtree, and only the root starts inactive, so opening or
// closing the popup means switching that single node. The backing is added before the panel so
// that the panel lies over it. The returned Popup holds references into the scene and owns
// nothing.
Popup PopupFrame(platform::Node& parent, std::string name, std::string title, std::function<void()> close, bool small) {
    platform::Node& root = hudsetup::Group(parent, name, {}, false);
    ScreenLayer(root, "Backing", {0.0f, 0.0f, 0.0f, backingAlpha}, true);
    platform::Image& panel = hudsetup::Picture(root, "Panel", small ? pic::panelSmall : pic::panel, {});
    // The panel takes its own touches too, so that none falls through to the backing's owner.
    panel.raycastTarget = true;
    hudsetup::LabelLook look;
    look.fontSize = 40;
    look.size = {460.0f, 64.0f};
    InPlayerLanguage(hudsetup::Label(panel.GetNode(), "Title", small ? smallPanelTitleAt : panelTitleAt, look, std::move(title)));
    // The name is copied, not moved, when the root is made, because it is needed again here: a
    // popup called "Shop" gets a button called "ShopClose".
    PictureButton(panel.GetNode(), name + "Close", pic::closeButton, small ? smallCloseAt : closeAt, std::move(close));
    return {root, panel.GetNode()};
}

// Differs from a popup's title by its dark ink without an outline. The box is fixed at 520 by 200
// whatever the font size, so longer text has to be checked against it.
platform::Text& PopupText(platform::Node& panel, std::string name, std::string text, platform::Vec2 position, int fontSize) {
    hudsetup::LabelLook look;
    look.fontSize = fontSize;
    look.color = ink;
    look.outlineWidth = 0.0f;
    look.size = {520.0f, 200.0f};
    platform::Text& label = hudsetup::Label(panel, std::move(name), position, look, std::move(text));
    InPlayerLanguage(label);
    return label;
}

}  // namespace lobbysetup
