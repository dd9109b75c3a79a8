#pragma once

#include <functional>
#include <map>
#include <optional>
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

// A picture's size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// What a layout needs of a sprite: its size, not its pixels.
struct SpriteSize {
    PixelSize pixels;
    float pixelsPerUnit = 100.0f;
};

// Every picture the game draws, by the name objects refer to it with. Filled in code at start.
class SpriteLibrary {
public:
    // A name is given once: a second picture under the same name is refused (logged).
    bool Add(std::string name, PixelImage image, float pixelsPerUnit = 100.0f);
    // A picture that is drawn the first time it is found: the name exists from now on, the pixels
    // only once something asks for them, so a scene starts quickly and never draws what it never shows.
    // Given its size too, a layout asking only for the size does not draw it; the drawing must
    // come out at that size.
    bool AddDeferred(std::string name, std::function<PixelImage()> draw, float pixelsPerUnit = 100.0f,
                     PixelSize size = {});
    // Draws a deferred picture on first use; nothing when the name is unknown or its drawing made no pixels.
    const Sprite* Find(std::string_view name) const;
    // A deferred picture added with its size is not drawn for it; nothing as for Find.
    std::optional<SpriteSize> SizeOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return sprites.contains(name); }
    std::size_t Size() const { return sprites.size(); }

private:
    struct Entry {
        Sprite sprite;
        std::function<PixelImage()> draw;
        PixelSize size;  // known before drawing; zero when it is not
    };
    bool Accept(const std::string& name, float pixelsPerUnit) const;

    // Drawing on demand fills entries in; which pictures exist never changes by it.
    mutable std::map<std::string, Entry, std::less<>> sprites;
};

}  // namespace platform
