#include "platform/OffscreenCanvas.h"

#include <SDL.h>

#include <utility>

#include "platform/Input.h"
#include "platform/Log.h"

namespace platform {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create() {
    // Zeroed by the system rather than filled here: its pages are touched only when a frame is
    // drawn, so a headless start that draws nothing yet does not pay for them.
    const std::size_t pixelCount = static_cast<std::size_t>(Input::screenWidth) * Input::screenHeight;
    Pixels pixels(static_cast<std::uint32_t*>(std::calloc(pixelCount, sizeof(std::uint32_t))));
    if (!pixels) {
        LogError("cannot make the offscreen canvas: out of memory");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), Input::screenWidth, Input::screenHeight, 32,
                                                              Input::screenWidth * static_cast<int>(sizeof(std::uint32_t)),
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        LogError(std::string("cannot make the offscreen canvas: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    if (target == nullptr) {
        LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(pixels), surface, target));
}

OffscreenCanvas::OffscreenCanvas(Pixels pixels, SDL_Surface* surface, SDL_Renderer* target)
    : pixels(std::move(pixels)), surface(surface), target(target), renderer(std::make_unique<Renderer>(target)) {}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer's textures belong to the SDL renderer and go first.
    renderer.reset();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

bool OffscreenCanvas::HandleEvents(Scene&) {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) running = false;
    }
    return running;
}

void OffscreenCanvas::Present(Scene& scene) {
    renderer->Draw(scene);
    SDL_RenderPresent(target);
}

std::optional<PixelImage> OffscreenCanvas::Capture(Scene& scene) {
    renderer->Draw(scene);
    return ReadCanvas(target);
}

}  // namespace platform
