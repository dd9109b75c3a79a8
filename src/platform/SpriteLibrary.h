#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/PixelImage.h"

namespace platform {

struct Sprite {
    PixelImage image;
    // World size of the sprite: its pixels divided by this. At 100 a sprite drawn at scale 1 shows
    // pixel for pixel through the main camera.
    float pixelsPerUnit = 100.0f;
};

// Every picture the game draws, by the name objects refer to it with. Filled in code at start.
class SpriteLibrary {
public:
    // A name is given once: a second picture under the same name is refused (logged).
    bool Add(std::string name, PixelImage image, float pixelsPerUnit = 100.0f);
    const Sprite* Find(std::string_view name) const;
    std::size_t Size() const { return sprites.size(); }

private:
    std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace platform
