#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Marks the root of an interface layer: objects below it are laid out in reference pixels of the
// 720x1280 canvas (origin at its centre, y up) and drawn over the world in tree order; layers
// with a higher sorting order draw later.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
};

// The reference size a canvas is laid out in; the window scales it to fit.
class CanvasScaler final : public Component {
public:
    Vec2 referenceResolution{720.0f, 1280.0f};
    // How the reference size meets a screen of another shape: 0 fits its width, 1 its height.
    float matchWidthOrHeight = 0.0f;

    // A viewport point (0 to 1 across the screen, y up) as a canvas point (origin at the centre).
    Vec2 ViewportToCanvas(Vec2 viewport) const {
        return {(viewport.x - 0.5f) * referenceResolution.x, (viewport.y - 0.5f) * referenceResolution.y};
    }
};

// A world-space picture: drawn by the main camera, ordered by sortingOrder, then by tree order.
class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
};

enum class FillMethod { Horizontal, Vertical };

// An interface picture of a given size; fillAmount crops it from its fill origin: the left or
// bottom edge (origin 0), or the right or top edge (origin 1). A disabled image is not drawn and
// cannot be hit, while its object stays active. With preserveAspect the sprite is fitted into the
// size keeping its shape.
class Image final : public Component {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool raycastTarget = true;
    bool enabled = true;
    bool preserveAspect = false;

    Vec2 Size() const;
    void SetSize(Vec2 value);
    // The current sprite's own size in canvas pixels. It is taken when the size is first needed,
    // so a picture drawn on demand is not drawn just to lay it out; the size stays as it was when
    // the sprite is unknown or empty.
    void SetNativeSize();

private:
    mutable Vec2 size{100.0f, 100.0f};
    // The sprite whose own size the image takes once it is asked for.
    mutable std::string nativeOf;
};

enum class TextAlign { Left, Center, Right };

// An interface text in a box of `size`; lines wrap at the box width. The language picks the fonts
// and the reading direction. An outline of outlineWidth pixels is drawn around the letters.
class Text final : public Component {
public:
    std::string text;
    std::string language;  // BCP-47 tag ("ko", "zh-Hant", "ar" ...); empty is English
    int fontSize = 32;
    Color color;
    Vec2 size{400.0f, 60.0f};
    TextAlign align = TextAlign::Center;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    bool enabled = true;
};

// A pressable interface object; its hit area is the Image on the same object.
class Button final : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // Presses it when it can be pressed now: active in the tree and interactable.
    bool Click();
};

}  // namespace platform
