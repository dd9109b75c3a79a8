#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Display.h"
#include "platform/Renderer.h"

struct SDL_Surface;

namespace platform {

// The headless display: SDL's software renderer drawing onto a 720x1280 surface in memory.
class OffscreenCanvas final : public Display {
public:
    // Nothing, logged, when SDL cannot make the surface or its renderer.
    static std::unique_ptr<OffscreenCanvas> Create();
    ~OffscreenCanvas() override;

    // Without a window the only event that matters is the request to end (an interrupt).
    bool HandleEvents(Scene& scene) override;
    void Present(Scene& scene) override;
    std::optional<PixelImage> Capture(Scene& scene) override;

private:
    struct FreePixels {
        void operator()(std::uint32_t* pixels) const { std::free(pixels); }
    };
    using Pixels = std::unique_ptr<std::uint32_t, FreePixels>;

    OffscreenCanvas(Pixels pixels, SDL_Surface* surface, SDL_Renderer* target);

    Pixels pixels;
    SDL_Surface* surface;
    SDL_Renderer* target;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace platform
