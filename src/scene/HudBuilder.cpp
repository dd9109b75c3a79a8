// The interface's builders: one place that knows how a picture, a label or a tween is laid out.
#include "scene/HudBuilder.h"

#include <algorithm>
#include <utility>

namespace hudsetup {

// Picture and Label both start here, so placing and the shown state are settled in one spot. The
// position is relative to the parent, with z at 0.
platform::Node& Group(platform::Node& parent, std::string name, platform::Vec2 position, bool active) {
    platform::Node& node = parent.AddChild(std::move(name));
    node.localPosition = {position.x, position.y, 0.0f};
    node.SetActive(active);
    return node;
}

// The picture takes no touches as built: a caller that makes a button of it sets raycastTarget to
// true afterwards, as BuildTopFrame does for the pause button.
platform::Image& Picture(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position,
                         float scale, bool active) {
    platform::Node& node = Group(parent, std::move(name), position, active);
    node.localScale = {scale, scale, 1.0f};
    auto& image = node.AddComponent<platform::Image>();
    image.sprite = std::string(sprite);
    image.raycastTarget = false;
    // The sprite has to be set by now, as its size is what is taken.
    image.SetNativeSize();
    return image;
}

platform::Image& Icon(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 position, float side) {
    platform::Image& icon = Picture(parent, std::move(name), sprite, position);
    // Replaces the native size Picture set. With the aspect kept, a 100 by 50 picture in a side of
    // 80 is drawn 80 by 40.
    icon.SetSize({side, side});
    icon.preserveAspect = true;
    return icon;
}

// Works by scale where Icon works by size: a 200 by 100 picture with side 80 gets scale 0.4 and
// shows 80 by 40. An earlier scale is replaced, but a picture of size zero keeps it, which avoids
// dividing by zero.
void FitNative(platform::Image& icon, float side) {
    icon.preserveAspect = false;
    icon.SetNativeSize();
    const platform::Vec2 size = icon.Size();
    const float largest = std::max(size.x, size.y);
    if (largest > 0.0f) icon.GetNode().localScale = {side / largest, side / largest, 1.0f};
}

platform::Text& Label(platform::Node& parent, std::string name, platform::Vec2 position, const LabelLook& look,
                      std::string text, bool active) {
    platform::Node& node = Group(parent, std::move(name), position, active);
    auto& label = node.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = look.fontSize;
    label.color = look.color;
    label.outlineColor = look.outline;
    label.outlineWidth = look.outlineWidth;
    label.size = look.size;
    label.align = look.align;
    return label;
}

// Each call adds another component, so one node can hold several paths, as the time warning
// character does.
platform::TweenPosition& Move(platform::Node& node, platform::Vec2 from, platform::Vec2 to, float seconds,
                              std::function<float(float)> curve) {
    auto& tween = node.AddComponent<platform::TweenPosition>();
    tween.from = {from.x, from.y, 0.0f};
    tween.to = {to.x, to.y, 0.0f};
    tween.duration = seconds;
    tween.curve = std::move(curve);
    return tween;
}

platform::TweenScale& Scale(platform::Node& node, float from, float to, float seconds, std::function<float(float)> curve) {
    auto& tween = node.AddComponent<platform::TweenScale>();
    tween.from = {from, from, 1.0f};
    tween.to = {to, to, 1.0f};
    tween.duration = seconds;
    tween.curve = std::move(curve);
    return tween;
}

// The delay comes on top of the duration: 0.3 seconds after a delay of 0.7 ends at 1.0.
platform::TweenAlpha& Fade(platform::Node& node, float from, float to, float seconds, float delay) {
    auto& tween = node.AddComponent<platform::TweenAlpha>();
    tween.from = from;
    tween.to = to;
    tween.duration = seconds;
    tween.delay = delay;
    return tween;
}

}  // namespace hudsetup
