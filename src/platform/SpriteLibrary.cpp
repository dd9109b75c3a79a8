#include "platform/SpriteLibrary.h"

#include <cmath>

#include "platform/Log.h"

namespace platform {

bool SpriteLibrary::Add(std::string name, PixelImage image, float pixelsPerUnit) {
    if (name.empty()) {
        LogWarning("a sprite needs a name; the picture is dropped");
        return false;
    }
    if (image.Width() == 0 || image.Height() == 0) {
        LogWarning("sprite '" + name + "' has no pixels; it is dropped");
        return false;
    }
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
        LogWarning("sprite '" + name + "' needs a positive pixels-per-unit; it is dropped");
        return false;
    }
    if (sprites.contains(name)) {
        LogWarning("sprite '" + name + "' is already in the library; the second picture is dropped");
        return false;
    }
    sprites.emplace(std::move(name), Sprite{std::move(image), pixelsPerUnit});
    return true;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

}  // namespace platform
