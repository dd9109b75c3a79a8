#include "platform/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Input.h"
#include "platform/Log.h"

namespace platform {

std::optional<PixelImage> ReadCanvas(SDL_Renderer* renderer) {
    PixelImage image(Input::screenWidth, Input::screenHeight);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch()) != 0) {
        LogError(std::string("cannot read the canvas back: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

bool SavePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.Width() == 0 || image.Height() == 0) {
        error = "there is no picture to write";
        return false;
    }
    // SDL only reads from the pixels here; the surface does not outlive this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()), image.Width(),
                                                              image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot wrap the picture: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

bool SaveScreenshot(Display& display, Scene& scene, const std::string& path, std::string& error) {
    const std::optional<PixelImage> image = display.Capture(scene);
    if (!image) {
        error = "the canvas could not be read back";
        return false;
    }
    return SavePng(*image, path, error);
}

}  // namespace platform
