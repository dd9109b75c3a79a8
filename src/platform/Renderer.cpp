/*
 * Turns a scene's nodes into textured quads for SDL. Draw sends the world's sprites through the
 * camera's matrix and the canvas nodes through their layer's; both end in DrawQuad, while trails
 * send geometry of their own. Two caches own the textures: pictures by name, until another library
 * comes into use, and texts by all that shapes their pixels, until a frame passes without them. A
 * failure is cached as a null texture, so it is not tried again while its entry lives.
 */
#include "platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/SpriteLibrary.h"
#include "platform/TextShaper.h"
#include "platform/TrailRenderer.h"

namespace platform {

namespace {

constexpr int largeFontSize = 64;  // from here on texts use the bold face
constexpr int maxFontSize = 512;
constexpr int maxTextureSide = 8192;
const Color placeholderColour{1.0f, 0.0f, 1.0f, 1.0f};

// The negated test sends NaN to 0 along with the negatives, so the cast gets only values that fit.
// 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

// Letters with a ring of `width` pixels of the outline colour around them: each pixel of the ring
// takes the strongest ink within that distance.
PixelImage Outlined(const PixelImage& ink, Rgba8 outline, int width) {
    // The picture grows by width on every side, so ink pixel (0, 0) lands on (width, width). The
    // loops also read places outside the ink, which At has to accept.
    PixelImage result(ink.Width() + 2 * width, ink.Height() + 2 * width);
    const int reach = width * width;
    for (int y = 0; y < result.Height(); ++y) {
        for (int x = 0; x < result.Width(); ++x) {
            int strongest = 0;
            for (int dy = -width; dy <= width && strongest < 255; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    // Comparing squares makes the reach a disc: at width 2 the offset (1, 1)
                    // counts, as 2 <= 4, but (2, 1) does not, as 5 > 4.
                    if (dx * dx + dy * dy > reach) continue;
                    strongest = std::max<int>(strongest, ink.At(x - width + dx, y - width + dy).a);
                }
            }
            const Rgba8 letter = ink.At(x - width, y - width);
            const float fill = static_cast<float>(letter.a) / 255.0f;
            const float ring = static_cast<float>(strongest) / 255.0f * static_cast<float>(outline.a) / 255.0f;
            // The letter lies over the ring, which shows only where the letter leaves room: fill
            // 0.5 over a full ring gives alpha 1 and a colour half letter, half outline. Dividing
            // by alpha keeps the colour unpremultiplied, as SDL's blend mode expects, and is why
            // pixels of alpha 0 are skipped first.
            const float alpha = fill + ring * (1.0f - fill);
            if (alpha <= 0.0f) continue;
            auto channel = [&](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround((a * fill + b * ring * (1.0f - fill)) / alpha));
            };
            result.Set(x, y, {channel(letter.r, outline.r), channel(letter.g, outline.g), channel(letter.b, outline.b),
                              static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return result;
}

// The work in Outlined grows with the square of the width: 12 already means up to 25 * 25 = 625
// offsets for each pixel.
constexpr int maxOutlineWidth = 12;

int ToWrapWidth(float width) {
    if (!(width > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(width, static_cast<float>(maxTextureSide))));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target(target), shaper(std::make_unique<TextShaper>()) {}

// The SDL renderer is not owned, but it must still exist here, because the textures belong to it.
Renderer::~Renderer() {
    for (auto& [name, texture] : spriteTextures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : textTextures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

// Only the pictures depend on the library; rasterised texts carry over to the next scene.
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
    // TextTextureFor sets the mark again for each text it is asked for; the sweep at the end of
    // Draw frees those left unmarked.
    for (auto& [key, entry] : textTextures) entry.drawn = false;

    const DrawList list = CollectDrawList(scene.Root());
    constexpr float halfWidth = Input::screenWidth * 0.5f;
    constexpr float halfHeight = Input::screenHeight * 0.5f;

    // World units to target pixels: the camera's screen space turned so that y runs down.
    const Camera& camera = scene.MainCamera();
    const float ppu = camera.PixelsPerUnit();
    // The camera's position lands in the middle of the target. With 100 pixels per unit and the
    // camera at (1, 2), the point (1, 2) goes to (360, 640), and (1, 3) to (360, 540), higher up.
    const Affine2 worldView{ppu, 0.0f, 0.0f, -ppu, halfWidth - camera.position.x * ppu, halfHeight + camera.position.y * ppu};
    for (const Node* node : list.world) DrawSprite(*node, worldView);

    const Affine2 canvasView{1.0f, 0.0f, 0.0f, -1.0f, halfWidth, halfHeight};
    for (const CanvasLayer& layer : list.layers) {
        // Trail points are kept in world space, unlike the nodes' transforms, which are taken
        // relative to the layer's root. So the root's own transform is undone before the canvas
        // view is applied.
        const Affine2 worldToLayer = canvasView * layer.root->WorldTransform().Inverse();
        const ScrollView* clipping = nullptr;
        for (const Node* node : layer.nodes) {
            if (const ScrollView* view = ClippingView(*node); view != clipping) {
                clipping = view;
                Clip(clipping, canvasView, *layer.root);
            }
            const Affine2 toTarget = canvasView * CanvasTransform(*node, *layer.root);
            // Later quads cover earlier ones: within a node the trail lies lowest, then the
            // picture, then the text.
            if (const TrailRenderer* trail = node->GetComponent<TrailRenderer>()) DrawTrail(*trail, worldToLayer);
            const Image* image = node->GetComponent<Image>();
            if (image != nullptr && image->enabled) DrawImage(*node, *image, toTarget);
            const Text* text = node->GetComponent<Text>();
            if (text != nullptr && text->enabled) DrawText(*node, *text, toTarget);
        }
        // The clip rectangle is state of the SDL renderer. The next layer starts from no clipping
        // and would not notice one left behind.
        if (clipping != nullptr) Clip(nullptr, canvasView, *layer.root);
    }

    // The marks are final only after the last layer. A text that changes each frame, such as a
    // counter, thus leaves no old textures behind.
    std::erase_if(textTextures, [](auto& item) {
        if (item.second.drawn) return false;
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

void Renderer::Clip(const ScrollView* view, const Affine2& canvasView, const Node& layerRoot) {
    if (view == nullptr) {
        SDL_RenderSetClipRect(target, nullptr);
        return;
    }
    const Affine2 toTarget = canvasView * CanvasTransform(view->GetNode(), layerRoot);
    const Vec2 half = view->viewportSize * 0.5f;
    const Vec2 a = toTarget.Apply({-half.x, half.y});
    const Vec2 b = toTarget.Apply({half.x, -half.y});
    // SDL clips to upright rectangles, so two opposite corners describe it; min and abs make up
    // for the turned y. A viewport of 400 by 200 in the canvas centre gives x 160, y 540, width
    // 400 and height 200.
    const SDL_Rect rect{static_cast<int>(std::lround(std::min(a.x, b.x))), static_cast<int>(std::lround(std::min(a.y, b.y))),
                        static_cast<int>(std::lround(std::abs(b.x - a.x))), static_cast<int>(std::lround(std::abs(b.y - a.y)))};
    SDL_RenderSetClipRect(target, &rect);
}

void Renderer::DrawSprite(const Node& node, const Affine2& view) {
    const SpriteRenderer& renderer = *node.GetComponent<SpriteRenderer>();
    if (renderer.sprite.empty()) return;
    const Affine2 toTarget = view * node.WorldTransform();
    const Sprite* sprite = sprites->Find(renderer.sprite);
    if (sprite == nullptr) {
        if (FirstReport("sprite " + renderer.sprite)) LogWarning("no sprite named '" + renderer.sprite + "'; drawing a placeholder");
        // With no picture to take a size from, the placeholder is a square of one unit in the
        // node's space.
        DrawQuad(nullptr, toTarget, {-0.5f, -0.5f, 0.5f, 0.5f}, placeholderColour, node.EffectiveAlpha());
        return;
    }
    SDL_Texture* texture = SpriteTexture(renderer.sprite);
    if (texture == nullptr) return;
    // A picture 200 pixels wide at 100 pixels per unit spans 2 units, from -1 to 1 around the
    // node.
    const float halfWidth = static_cast<float>(sprite->image.Width()) / sprite->pixelsPerUnit * 0.5f;
    const float halfHeight = static_cast<float>(sprite->image.Height()) / sprite->pixelsPerUnit * 0.5f;
    Quad quad{-halfWidth, -halfHeight, halfWidth, halfHeight};
    quad.flipU = renderer.flipX;
    DrawQuad(texture, toTarget, quad, renderer.color, node.EffectiveAlpha());
}

void Renderer::DrawImage(const Node& node, const Image& image, const Affine2& toTarget) {
    // std::clamp would let NaN through, and with it broken corners; as 0 it draws nothing.
    const float fill = std::clamp(std::isnan(image.fillAmount) ? 0.0f : image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Vec2 box = image.Size();
    if (image.preserveAspect && !image.sprite.empty()) {
        if (const Sprite* sprite = sprites->Find(image.sprite); sprite != nullptr && sprite->image.Height() > 0 && box.y != 0.0f) {
            const float aspect = static_cast<float>(sprite->image.Width()) / static_cast<float>(sprite->image.Height());
            // Shrinks one side so that the picture fits inside the box. In a box of 200 by 100, a
            // square picture gets 100 by 100 and one of aspect 4 gets 200 by 50.
            if (aspect > box.x / box.y) {
                box.y = box.x / aspect;
            } else {
                box.x = box.y * aspect;
            }
        }
    }
    const float halfWidth = box.x * 0.5f;
    const float halfHeight = box.y * 0.5f;
    Quad quad{-halfWidth, -halfHeight, halfWidth, halfHeight};
    const bool fromFar = image.fillOrigin != 0;
    // The quad and its texture range are cut alike, so the picture is uncovered, not squeezed.
    // Width 200 filled to 0.25 from the left ends at -50 with u1 0.25. As v counts from the top
    // row, filling from the bottom moves v0 instead, here to 0.75.
    if (image.fillMethod == FillMethod::Horizontal) {
        if (fromFar) {
            quad.left = halfWidth - box.x * fill;
            quad.u0 = 1.0f - fill;
        } else {
            quad.right = -halfWidth + box.x * fill;
            quad.u1 = fill;
        }
    } else if (fromFar) {
        quad.bottom = halfHeight - box.y * fill;
        quad.v1 = fill;
    } else {
        quad.top = -halfHeight + box.y * fill;
        quad.v0 = 1.0f - fill;
    }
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
    const float pad = static_cast<float>(raster->padding);
    float left = -width * 0.5f;
    // The raster includes the outline's margin, and pad moves it out so that the letters meet the
    // edge of the box. With a box 300 wide and a margin of 4 the raster starts at -154 and the
    // letters at -150.
    if (text.align == TextAlign::Left) left = -text.size.x * 0.5f - pad;
    if (text.align == TextAlign::Right) left = text.size.x * 0.5f - width + pad;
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
    // Corners and texture coordinates pair up by index, from the top left around to the bottom
    // left. The top edge takes v0, the picture's first row.
    const Vec2 corners[4] = {{quad.left, quad.top}, {quad.right, quad.top}, {quad.right, quad.bottom}, {quad.left, quad.bottom}};
    const SDL_FPoint texCoords[4] = {{u0, quad.v0}, {u1, quad.v0}, {u1, quad.v1}, {u0, quad.v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 point = toTarget.Apply(corners[i]);
        // One corner that is not finite drops the whole quad before anything reaches SDL.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
        vertices[i] = {{point.x, point.y}, vertexColour, texCoords[i]};
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target, texture, vertices, 4, indices, 6);
}

SDL_Texture* Renderer::SpriteTexture(const std::string& name) {
    if (auto found = spriteTextures.find(name); found != spriteTextures.end()) return found->second;
    // The name must be in the library, as the result of Find is used unchecked; both callers look
    // it up first.
    SDL_Texture* texture = MakeTexture(sprites->Find(name)->image);
    if (texture == nullptr) LogError("sprite '" + name + "' cannot be made a texture: " + SDL_GetError());
    spriteTextures.emplace(name, texture);
    return texture;
}

SDL_Texture* Renderer::MakeTexture(const PixelImage& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
    // A texture whose upload fails is freed here, so null covers both failures and leaves the
    // caller nothing to release.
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
    // A transparent outline counts as none, as does a width that rounds to 0, such as 0.4.
    const int outlineWidth =
        text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f
            ? std::min(maxOutlineWidth, static_cast<int>(std::lround(text.outlineWidth)))
            : 0;
    // Whatever changes the raster must be in this key, or a stale picture would be drawn. The
    // text's own alpha is left out because DrawText applies it, while the outline's alpha is in
    // because Outlined works it into the pixels. Bold follows from the font size and needs no
    // entry.
    TextKey key{text.text, text.language, text.fontSize, ToByte(text.color.r), ToByte(text.color.g), ToByte(text.color.b),
                ToWrapWidth(text.size.x), text.align, ToByte(text.outlineColor.r), ToByte(text.outlineColor.g),
                ToByte(text.outlineColor.b), ToByte(text.outlineColor.a), outlineWidth};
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
        PixelImage raster = shaper->Render(text.text, style, {key.r, key.g, key.b, 255});
        if (outlineWidth > 0 && raster.Width() > 0) {
            raster = Outlined(raster, {key.outlineR, key.outlineG, key.outlineB, key.outlineA}, outlineWidth);
            entry.padding = outlineWidth;
        }
        // Sizes are tested with the outline already added, which can make a raster up to 24 pixels
        // wider and higher.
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
    // Entries of a std::map stay in place as others are added, so the pointer holds until the
    // sweep in Draw.
    auto& stored = textTextures.emplace(std::move(key), entry).first->second;
    return stored.texture != nullptr ? &stored : nullptr;
}

void Renderer::DrawTrail(const TrailRenderer& trail, const Affine2& worldToTarget) {
    const auto& points = trail.Points();
    if (points.size() < 2 || !trail.GetNode().ActiveInHierarchy()) return;
    const float alpha = trail.GetNode().EffectiveAlpha();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float age = trail.Age(points[i]);
        // Age serves as a share from 0 to 1: a trail from 20 to 0 wide is 15 wide at 0.25, and at
        // 1 it has faded out. Each segment takes width and fade from its second point alone.
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        const Vec2 a = worldToTarget.Apply(points[i - 1].world);
        const Vec2 b = worldToTarget.Apply(points[i].world);
        const Vec2 along = b - a;
        const float length = along.Length();
        // Two points in one place give no direction, and the division below would be by zero.
        if (length <= 0.0f) continue;
        // The direction turned a quarter and scaled to half the width: along (10, 0) at width 4
        // gives (0, 2), a band reaching 2 to either side. The points are in target pixels by now,
        // so the width is too.
        const Vec2 across{-along.y / length * width * 0.5f, along.x / length * width * 0.5f};
        const SDL_Color colour{ToByte(trail.color.r), ToByte(trail.color.g), ToByte(trail.color.b),
                               ToByte(trail.color.a * alpha * (1.0f - age))};
        if (colour.a == 0) continue;
        const Vec2 corners[4] = {a + across, b + across, b - across, a - across};
        SDL_Vertex vertices[4];
        for (int k = 0; k < 4; ++k) {
            if (!std::isfinite(corners[k].x) || !std::isfinite(corners[k].y)) return;
            vertices[k] = {{corners[k].x, corners[k].y}, colour, {0.0f, 0.0f}};
        }
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target, nullptr, vertices, 4, indices, 6);
    }
}

// The set is not emptied when the scene changes, so a problem is reported once in the renderer's
// life.
bool Renderer::FirstReport(std::string problem) { return reported.insert(std::move(problem)).second; }

}  // namespace platform
