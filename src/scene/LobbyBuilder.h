#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/TextMaster.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

// Builders for the lobby's objects, on top of the interface's own: buttons, popup frames and the
// full-screen layers, laid out in canvas pixels as an editor would.
namespace lobbysetup {

inline constexpr platform::Vec2 screenSize{720.0f, 1280.0f};

// The text of a key in the language the player has now, and a label set in that language.
std::string Text(TextMaster::TextCode code);
void InPlayerLanguage(platform::Text& label);

// A layer over the whole screen; one that takes touches keeps them off what lies below.
platform::Image& ScreenLayer(platform::Node& parent, std::string name, platform::Color color, bool takesTouches,
                             bool active = true);

// A button that is a picture: its hit area is the picture.
platform::Button& PictureButton(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position,
                                std::function<void()> onClick);
// A button on the registry's button plate with a label.
platform::Button& LabelButton(platform::Node& parent, std::string name, std::string label, platform::Vec2 position,
                              std::function<void()> onClick, bool yellow = false);

// A popup: a dark backing that takes the touches around it, a panel with its title, and a close
// button named after the popup ("<name>Close") that runs `close`. Hidden until it is opened.
struct Popup {
    platform::Node& root;
    platform::Node& panel;
};
Popup PopupFrame(platform::Node& parent, std::string name, std::string title, std::function<void()> close,
                 bool small = false);
// A line of text on a popup's panel.
platform::Text& PopupText(platform::Node& panel, std::string name, std::string text, platform::Vec2 position,
                          int fontSize = 30);

}  // namespace lobbysetup
