#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

// Small steps every file of the in-game interface takes on the objects the scene wired in. An
// object the scene left out (null) is skipped, so a scene without some part of the interface still
// plays.
namespace hud {

inline void Show(platform::Node* node, bool isOn) {
    if (node != nullptr) node->SetActive(isOn);
}
inline void Show(platform::Component* widget, bool isOn) {
    if (widget != nullptr) widget->GetNode().SetActive(isOn);
}
inline bool IsShown(const platform::Node* node) { return node != nullptr && node->ActiveSelf(); }
inline bool IsShown(const platform::Component* widget) { return widget != nullptr && widget->GetNode().ActiveSelf(); }

inline void Write(platform::Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}
inline void Write(platform::Text* label, int number) { Write(label, std::to_string(number)); }
inline std::string Written(const platform::Text* label) { return label != nullptr ? label->text : std::string(); }

// A picture at its own size, as every picture the interface swaps is shown.
inline void Picture(platform::Image* image, const std::string& sprite) {
    if (image == nullptr) return;
    image->sprite = sprite;
    image->SetNativeSize();
}
inline void NativeSize(platform::Image* image) {
    if (image != nullptr) image->SetNativeSize();
}

inline void Fill(platform::Image* image, float amount) {
    if (image != nullptr) image->fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

inline void Place(platform::Node* node, platform::Vec2 position) {
    if (node != nullptr) node->localPosition = {position.x, position.y, 0.0f};
}

// Back to the start and played forward: how the interface starts every tween.
inline void Replay(platform::Tween* tween) {
    if (tween == nullptr) return;
    tween->ResetToBeginning();
    tween->PlayForward();
}
inline void Reset(platform::Tween* tween) {
    if (tween != nullptr) tween->ResetToBeginning();
}
inline void Disable(platform::Tween* tween) {
    if (tween != nullptr) tween->SetEnabled(false);
}

// The picture of overGoalSprite an over-link goal of that link length shows.
inline int OverIconIndex(int length) {
    if (length == 5) return 1;
    if (length >= 6 && length <= 15) return length - 4;
    if (length == 20) return 12;
    if (length == 25) return 13;
    if (length == 30) return 14;
    return 0;
}

}  // namespace hud
