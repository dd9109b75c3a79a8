#include "platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/TextShaper.h"

namespace platform {

namespace {

constexpr int largeFontSize = 64;  // from here on texts use the bold face
constexpr int maxFontSize = 512;
constexpr int maxTextureSide = 8192;
const Color placeholderColour{1.0f, 0.0f, 1.0f, 1.0f};

std::uint8_t ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

int ToWrapWidth(float width) {
    if (!(width > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(width, static_cast<float>(maxTextureSide))));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target(target), shaper(std::make_unique<TextShaper>()) {}

Renderer::~Renderer() {
    for (auto& [name, texture] : spriteTextures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : textTextures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

void Renderer::UseLibrary(const SpriteLibrary& library) {
    if (sprites == &library) return;
    // Textures are made by name; another scene's library may hold other pictures under them.
    for (auto& [name, texture] : spriteTextures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    spriteTextures.clear();
    sprites = &library;
}

void Renderer::Draw(Scene& scene) {
    UseLibrary(scene.Sprites());
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    for (auto& [key, entry] : textTextures) entry.drawn = false;

    const DrawList list = CollectDrawList(scene.Root());
    constexpr float halfWidth = Input::screenWidth * 0.5f;
    constexpr float halfHeight = Input::screenHeight * 0.5f;

    // World units to target pixels: the camera's screen space turned so that y runs down.
    const Camera& camera = scene.MainCamera();
    const float ppu = camera.PixelsPerUnit();
    const Affine2 worldView{ppu, 0.0f, 0.0f, -ppu, halfWidth - camera.position.x * ppu, halfHeight + camera.position.y * ppu};
    for (const Node* node : list.world) DrawSprite(*node, worldView);

    const Affine2 canvasView{1.0f, 0.0f, 0.0f, -1.0f, halfWidth, halfHeight};
    for (const CanvasLayer& layer : list.layers) {
        for (const Node* node : layer.nodes) {
            const Affine2 toTarget = canvasView * CanvasTransform(*node, *layer.root);
            if (const Image* image = node->GetComponent<Image>()) DrawImage(*node, *image, toTarget);
            if (const Text* text = node->GetComponent<Text>()) DrawText(*node, *text, toTarget);
        }
    }

    std::erase_if(textTextures, [](auto& item) {
        if (item.second.drawn) return false;
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

void Renderer::DrawSprite(const Node& node, const Affine2& view) {
    const SpriteRenderer& renderer = *node.GetComponent<SpriteRenderer>();
    if (renderer.sprite.empty()) return;
    const Affine2 toTarget = view * node.WorldTransform();
    const Sprite* sprite = sprites->Find(renderer.sprite);
    if (sprite == nullptr) {
        if (FirstReport("sprite " + renderer.sprite)) LogWarning("no sprite named '" + renderer.sprite + "'; drawing a placeholder");
        DrawQuad(nullptr, toTarget, {-0.5f, -0.5f, 0.5f, 0.5f}, placeholderColour, node.EffectiveAlpha());
        return;
    }
    SDL_Texture* texture = SpriteTexture(renderer.sprite);
    if (texture == nullptr) return;
    const float halfWidth = static_cast<float>(sprite->image.Width()) / sprite->pixelsPerUnit * 0.5f;
    const float halfHeight = static_cast<float>(sprite->image.Height()) / sprite->pixelsPerUnit * 0.5f;
    Quad quad{-halfWidth, -halfHeight, halfWidth, halfHeight};
    quad.flipU = renderer.flipX;
    DrawQuad(texture, toTarget, quad, renderer.color, node.EffectiveAlpha());
}

void Renderer::DrawImage(const Node& node, const Image& image, const Affine2& toTarget) {
    const float fill = std::clamp(std::isnan(image.fillAmount) ? 0.0f : image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const float halfWidth = image.size.x * 0.5f;
    const float halfHeight = image.size.y * 0.5f;
    Quad quad{-halfWidth, -halfHeight, -halfWidth + image.size.x * fill, halfHeight};
    quad.u1 = fill;
    if (image.sprite.empty()) {
        DrawQuad(nullptr, toTarget, quad, image.color, node.EffectiveAlpha());
        return;
    }
    if (sprites->Find(image.sprite) == nullptr) {
        if (FirstReport("sprite " + image.sprite)) LogWarning("no sprite named '" + image.sprite + "'; drawing a placeholder");
        DrawQuad(nullptr, toTarget, quad, placeholderColour, node.EffectiveAlpha());
        return;
    }
    if (SDL_Texture* texture = SpriteTexture(image.sprite)) DrawQuad(texture, toTarget, quad, image.color, node.EffectiveAlpha());
}

void Renderer::DrawText(const Node& node, const Text& text, const Affine2& toTarget) {
    if (text.text.empty()) return;
    const TextTexture* raster = TextTextureFor(text);
    if (raster == nullptr) return;
    const float width = static_cast<float>(raster->width);
    const float height = static_cast<float>(raster->height);
    float left = -width * 0.5f;
    if (text.align == TextAlign::Left) left = -text.size.x * 0.5f;
    if (text.align == TextAlign::Right) left = text.size.x * 0.5f - width;
    // Whole pixels keep an unscaled text as crisp as it was rasterised.
    left = std::floor(left);
    const float bottom = std::floor(-height * 0.5f);
    // The colour is in the raster already; only its alpha is applied here, so a fade reuses it.
    DrawQuad(raster->texture, toTarget, {left, bottom, left + width, bottom + height},
             {1.0f, 1.0f, 1.0f, text.color.a}, node.EffectiveAlpha());
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2& toTarget, const Quad& quad, Color colour, float alpha) {
    const SDL_Color vertexColour{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a * alpha)};
    if (vertexColour.a == 0) return;
    const float u0 = quad.flipU ? quad.u1 : quad.u0;
    const float u1 = quad.flipU ? quad.u0 : quad.u1;
    const Vec2 corners[4] = {{quad.left, quad.top}, {quad.right, quad.top}, {quad.right, quad.bottom}, {quad.left, quad.bottom}};
    const SDL_FPoint texCoords[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 point = toTarget.Apply(corners[i]);
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
        vertices[i] = {{point.x, point.y}, vertexColour, texCoords[i]};
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target, texture, vertices, 4, indices, 6);
}

SDL_Texture* Renderer::SpriteTexture(const std::string& name) {
    if (auto found = spriteTextures.find(name); found != spriteTextures.end()) return found->second;
    SDL_Texture* texture = MakeTexture(sprites->Find(name)->image);
    if (texture == nullptr) LogError("sprite '" + name + "' cannot be made a texture: " + SDL_GetError());
    spriteTextures.emplace(name, texture);
    return texture;
}

SDL_Texture* Renderer::MakeTexture(const PixelImage& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, image.Data(), image.Pitch()) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

const Renderer::TextTexture* Renderer::TextTextureFor(const Text& text) {
    TextKey key{text.text, text.language, text.fontSize, ToByte(text.color.r), ToByte(text.color.g), ToByte(text.color.b),
                ToWrapWidth(text.size.x), text.align};
    if (auto found = textTextures.find(key); found != textTextures.end()) {
        found->second.drawn = true;
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    TextTexture entry;
    entry.drawn = true;
    if (text.fontSize < 1 || text.fontSize > maxFontSize) {
        if (FirstReport("font size " + std::to_string(text.fontSize))) {
            LogWarning("text size " + std::to_string(text.fontSize) + " is outside 1.." + std::to_string(maxFontSize) +
                       "; such texts are not drawn");
        }
    } else if (shaper->Ready()) {
        TextStyle style;
        style.language = key.language;
        style.fontSize = key.fontSize;
        style.bold = key.fontSize >= largeFontSize;
        style.wrapWidth = key.wrapWidth;
        style.align = key.align;
        const PixelImage raster = shaper->Render(text.text, style, {key.r, key.g, key.b, 255});
        if (raster.Width() == 0) {
            if (FirstReport("text " + text.text)) LogWarning("the text \"" + text.text.substr(0, 40) + "\" draws nothing");
        } else if (raster.Width() > maxTextureSide || raster.Height() > maxTextureSide) {
            LogWarning("the text \"" + text.text.substr(0, 40) + "\" is too large to draw");
        } else {
            entry.texture = MakeTexture(raster);
            if (entry.texture == nullptr) {
                LogError(std::string("a text cannot be made a texture: ") + SDL_GetError());
            } else {
                entry.width = raster.Width();
                entry.height = raster.Height();
            }
        }
    }
    auto& stored = textTextures.emplace(std::move(key), entry).first->second;
    return stored.texture != nullptr ? &stored : nullptr;
}

bool Renderer::FirstReport(std::string problem) { return reported.insert(std::move(problem)).second; }

}  // namespace platform
