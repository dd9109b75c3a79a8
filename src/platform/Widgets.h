#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Marks the root of an interface layer: objects below it are laid out in reference pixels of the
// 720x1280 canvas (origin at its centre, y up) and drawn over the world in tree order; layers
// with a higher sorting order draw later.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// A world-space picture: drawn by the main camera, ordered by sortingOrder, then by tree order.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
};

// An interface picture of a given size; fillAmount crops it horizontally from the left.
class Image : public Component {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color;
    Vec2 size{100.0f, 100.0f};
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

enum class TextAlign { Left, Center, Right };

// An interface text in a box of `size`; lines wrap at the box width. The language picks the fonts
// and the reading direction.
class Text : public Component {
public:
    std::string text;
    std::string language;  // BCP-47 tag ("ko", "zh-Hant", "ar" ...); empty is English
    int fontSize = 32;
    Color color;
    Vec2 size{400.0f, 60.0f};
    TextAlign align = TextAlign::Center;
};

// A pressable interface object; its hit area is the Image on the same object.
class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // Presses it when it can be pressed now: active in the tree and interactable.
    bool Click();
};

}  // namespace platform
