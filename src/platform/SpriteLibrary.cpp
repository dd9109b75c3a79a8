/*
 * Keeps pictures in a map by name and hands out pointers to them, running the drawing of a
 * deferred one when its pixels are first asked for. Both ways of adding check name and scale
 * before storing anything. A lookup returns the stored picture, or first runs the drawing kept
 * beside it and stores the result. A size query skips that drawing when the size was given
 * beforehand.
 */
#include "platform/SpriteLibrary.h"

#include <cassert>
#include <cmath>

#include "platform/Log.h"

namespace platform {

bool SpriteLibrary::Accept(const std::string& name, float pixelsPerUnit) const {
    if (name.empty()) {
        LogWarning("a sprite needs a name; the picture is dropped");
        return false;
    }
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
        LogWarning("sprite '" + name + "' needs a positive pixels-per-unit; it is dropped");
        return false;
    }
    // The duplicate is caught here because emplace would keep the first picture and drop the
    // second without a word.
    if (sprites.contains(name)) {
        LogWarning("sprite '" + name + "' is already in the library; the second picture is dropped");
        return false;
    }
    return true;
}

bool SpriteLibrary::Add(std::string name, PixelImage image, float pixelsPerUnit) {
    if (image.Width() == 0 || image.Height() == 0) {
        LogWarning("sprite '" + name + "' has no pixels; it is dropped");
        return false;
    }
    if (!Accept(name, pixelsPerUnit)) return false;
    sprites.emplace(std::move(name), Entry{Sprite{std::move(image), pixelsPerUnit}, nullptr, {}});
    return true;
}

bool SpriteLibrary::AddDeferred(std::string name, std::function<PixelImage()> draw, float pixelsPerUnit,
                                PixelSize size) {
    if (!draw) {
        LogWarning("sprite '" + name + "' has nothing to draw it; it is dropped");
        return false;
    }
    if (!Accept(name, pixelsPerUnit)) return false;
    sprites.emplace(std::move(name), Entry{Sprite{PixelImage(), pixelsPerUnit}, std::move(draw), size});
    return true;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto found = sprites.find(name);
    if (found == sprites.end()) return nullptr;
    Entry& entry = found->second;
    if (entry.draw) {
        // Taken out first: a drawing that asks for its own picture finds none instead of looping.
        const auto draw = std::move(entry.draw);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly. An
        // empty `draw` marks the entry as drawn, and a drawing that made no pixels is therefore
        // not run again.
        entry.draw = nullptr;
        entry.sprite.image = draw();
        assert((entry.size == PixelSize{} ||
                entry.size == PixelSize{entry.sprite.image.Width(), entry.sprite.image.Height()}) &&
               "a picture named with its size is drawn at that size");
        if (entry.sprite.image.Width() == 0 || entry.sprite.image.Height() == 0) {
            LogWarning("sprite '" + found->first + "' was drawn without pixels; it shows as missing");
        }
    }
    return entry.sprite.image.Width() > 0 && entry.sprite.image.Height() > 0 ? &entry.sprite : nullptr;
}

std::optional<SpriteSize> SpriteLibrary::SizeOf(std::string_view name) const {
    const auto found = sprites.find(name);
    // The promised size answers only while the drawing is still pending. With a width or height of
    // zero, or once drawn, the size comes from the pixels through Find, which may run the drawing.
    if (found != sprites.end() && found->second.draw && found->second.size.width > 0 && found->second.size.height > 0) {
        return SpriteSize{found->second.size, found->second.sprite.pixelsPerUnit};
    }
    const Sprite* sprite = Find(name);
    if (sprite == nullptr) return std::nullopt;
    return SpriteSize{{sprite->image.Width(), sprite->image.Height()}, sprite->pixelsPerUnit};
}

}  // namespace platform
