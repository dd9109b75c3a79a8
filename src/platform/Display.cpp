/*
 * Takes a picture of the scene from renderer to PNG file. SaveScreenshot has the display capture a
 * frame and passes the pixels to SavePng, while ReadCanvas supplies such pixels from a renderer's
 * current target. Failures come back as an empty optional or as false with a reason.
 */
#include "platform/Display.h"

#include <SDL.h>
#include <png.h>

#include "platform/Input.h"
#include "platform/Log.h"

namespace platform {

std::optional<PixelImage> ReadCanvas(SDL_Renderer* renderer) {
    PixelImage image(Input::screenWidth, Input::screenHeight);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the layout
    // SavePng declares to libpng.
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
    // Written for speed over size: a screenshot at 0 s is most of its run's time otherwise.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // The 0 says the samples are already 8-bit, so the row stride counted in components equals the
    // pitch in bytes. The null is the colour map, which RGBA does not use.
    const bool saved = png_image_write_to_file(&png, path.c_str(), 0, image.Data(), image.Pitch(), nullptr) != 0;
    if (!saved) error = "cannot write " + path + ": " + png.message;
    png_image_free(&png);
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
