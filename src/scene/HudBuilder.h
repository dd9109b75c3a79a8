#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

// Small builders for the objects of the in-game interface, as an editor would lay them out:
// positions in canvas pixels (origin at the centre, y up), pictures at their own size.
namespace hudsetup {

platform::Node& Group(platform::Node& parent, std::string name, platform::Vec2 position = {}, bool active = true);

// A picture at its native size, scaled by `scale`; not a hit target unless told.
platform::Image& Picture(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position,
                         float scale = 1.0f, bool active = true);

// A picture fitted, shape kept, into a square of `side`: an icon of any size on a plate.
platform::Image& Icon(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position, float side);
// Scales an icon whose code shows it at its own size so that it still fits a square of `side`.
void FitNative(platform::Image& icon, float side);

struct LabelLook {
    int fontSize = 28;
    platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color outline{0.16f, 0.09f, 0.25f, 1.0f};
    float outlineWidth = 3.0f;
    platform::Vec2 size{160.0f, 48.0f};
    platform::TextAlign align = platform::TextAlign::Center;
};
platform::Text& Label(platform::Node& parent, std::string name, platform::Vec2 position, const LabelLook& look,
                      std::string text = {}, bool active = true);

platform::TweenPosition& Move(platform::Node& node, platform::Vec2 from, platform::Vec2 to, float seconds,
                              std::function<float(float)> curve = platform::Ease::Out);
platform::TweenScale& Scale(platform::Node& node, float from, float to, float seconds,
                            std::function<float(float)> curve = platform::Ease::BackOut);
platform::TweenAlpha& Fade(platform::Node& node, float from, float to, float seconds, float delay = 0.0f);

}  // namespace hudsetup
