#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "art/Painter.h"

namespace platform {
class SpriteLibrary;
class TextShaper;
}  // namespace platform

class ResourceManager;

namespace art {

// Board pieces are drawn on 128 px; at this scale a ball drawn at the pieces' 0.7 stands a little
// wider than its 0.36 collider, so touching balls look touching.
constexpr float piecePixelsPerUnit = 110.0f;
constexpr int pieceSize = 128;
constexpr float pieceCentre = 64.0f;
constexpr float ballRadius = 58.0f;
// Interface pictures are shown at their native size in canvas pixels.
constexpr float interfacePixelsPerUnit = 100.0f;

// The five ball colours, Yellow to White.
constexpr std::array<Colour, 5> ballColours = {Hex(0xFFC83D), Hex(0x5CCB4E), Hex(0x3C9CF2), Hex(0xA767F0), Hex(0xEEF0F8)};
constexpr std::array<std::string_view, 5> colourNames = {"yellow", "green", "blue", "purple", "white"};
constexpr Colour ink = Hex(0x35253A);

// What the art is drawn into: the scene's library and the text shaper for words. Pictures are
// drawn when first asked for, so every drawing copies what it captures and may ask for others.
struct Kit {
    platform::SpriteLibrary& library;
    std::shared_ptr<platform::TextShaper> text;

    // Names a picture that `draw` makes on first use and gives the name back for the registry field.
    // One whose size a layout asks for before it shows is named with its size, so that asking
    // does not draw it.
    std::string Add(const std::string& name, std::function<PixelImage()> draw, float pixelsPerUnit = interfacePixelsPerUnit,
                    platform::PixelSize size = {}) const;
    // Another picture, drawn now if it was not yet; an empty picture when there is none.
    const PixelImage& Picture(const std::string& name) const;
};

// A drawing that starts from a copy of another picture and paints over it.
template <typename Paint>
std::function<PixelImage()> Over(const Kit& kit, std::string base, Paint paint) {
    return [kit, base = std::move(base), paint] {
        PixelImage image = kit.Picture(base);
        paint(image);
        return image;
    };
}

enum class Eyes { Open, Closed, Wide, Angry, Dizzy, Wink };
enum class Mouth { Smile, Open, Grin, Flat, Worried, Frown };

// A cute face centred at (cx, cy) on a body of radius r.
void Face(PixelImage& image, float cx, float cy, float r, Eyes eyes, Mouth mouth, bool blush = true, Colour faceInk = ink);

// A steel chain of links from a to b.
void Chain(PixelImage& image, Point a, Point b, float linkSize);
// The chain covers of saucers, jails and drops: one diagonal chain, or two crossed.
void ChainCover(PixelImage& image, bool doubled);

// A wooden or coloured chest on a piece: `bands` iron bands (0 to 2), an optional emblem drawn by
// the caller afterwards.
void Chest(PixelImage& image, Colour wood, int bands, bool cracked);

// Words as a picture: a vertical gradient fill, an outline and a soft drop shadow.
struct TextLook {
    Colour top = Hex(0xFFFFFF);
    Colour bottom = Hex(0xFFFFFF);
    Colour outline = Hex(0x3A2340);
    float outlineWidth = 3.0f;
    bool bold = true;
    int wrapWidth = 0;
};
PixelImage Words(const Kit& kit, std::string_view text, std::string_view language, int fontSize, const TextLook& look);

// A fresh piece-sized canvas.
PixelImage PieceCanvas(int size = pieceSize);

// The pictures of the board and the interface, by theme; each names its pictures and wires them
// into the registry.
void MakeBalls(const Kit& kit, ResourceManager& resources);
void MakeBombsAndBosses(const Kit& kit, ResourceManager& resources);
void MakeObstacles(const Kit& kit, ResourceManager& resources);
void MakeInterface(const Kit& kit, ResourceManager& resources);
void MakePictureTexts(const Kit& kit, ResourceManager& resources);
void MakeTutorialPictures(const Kit& kit, ResourceManager& resources);
// The interface's frames and banners, which the scene lays out by name (HudPictures.h).
void MakeHud(const Kit& kit);

}  // namespace art
