#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/Math.h"
#include "platform/Widgets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class PixelImage;
class Scene;
class ScrollView;
class SpriteLibrary;
class TextShaper;
class TrailRenderer;

// Draws a scene onto a 720x1280 render target of an SDL renderer: the world through the main
// camera, then the canvas layers over it, with the pictures of the scene's sprite library.
// Textures are made on first use and kept; texts are rasterised once and kept while they are drawn
// every frame.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target to black and draws the whole scene.
    void Draw(Scene& scene);

private:
    struct Quad {
        float left, bottom, right, top;  // in the object's own units, y up
        float u0 = 0.0f, u1 = 1.0f;
        float v0 = 0.0f, v1 = 1.0f;  // from the picture's top row
        bool flipU = false;
    };
    struct TextKey {
        std::string text;
        std::string language;
        int fontSize;
        std::uint8_t r, g, b;
        int wrapWidth;
        TextAlign align;
        std::uint8_t outlineR, outlineG, outlineB, outlineA;
        int outlineWidth;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int padding = 0;  // the outline's margin around the letters
        bool drawn = false;
    };

    void UseLibrary(const SpriteLibrary& library);
    // Draws only inside the viewport of a scroll view from now on; everywhere for none.
    void Clip(const ScrollView* view, const Affine2& canvasView, const Node& layerRoot);
    void DrawSprite(const Node& node, const Affine2& view);
    void DrawImage(const Node& node, const Image& image, const Affine2& toTarget);
    void DrawText(const Node& node, const Text& text, const Affine2& toTarget);
    void DrawTrail(const TrailRenderer& trail, const Affine2& worldToTarget);
    void DrawQuad(SDL_Texture* texture, const Affine2& toTarget, const Quad& quad, Color colour, float alpha);
    SDL_Texture* SpriteTexture(const std::string& name);
    SDL_Texture* MakeTexture(const PixelImage& image);
    const TextTexture* TextTextureFor(const Text& text);
    // True the first time a problem is met, so each is logged once and not every frame.
    bool FirstReport(std::string problem);

    SDL_Renderer* target;
    const SpriteLibrary* sprites = nullptr;
    std::unique_ptr<TextShaper> shaper;
    std::map<std::string, SDL_Texture*, std::less<>> spriteTextures;
    std::map<TextKey, TextTexture> textTextures;
    std::set<std::string, std::less<>> reported;
};

}  // namespace platform
