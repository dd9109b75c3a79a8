#pragma once

#include <optional>
#include <string>

#include "platform/PixelImage.h"

struct SDL_Renderer;

namespace platform {

class Scene;

// Where the game is shown: a window, or a surface in memory when headless. Either way the scene
// is drawn onto the 720x1280 canvas first.
class Display {
public:
    virtual ~Display() = default;

    // Takes in what the player did since the last frame; false once the program should end.
    virtual bool HandleEvents(Scene& scene) = 0;
    // Draws the scene and shows it.
    virtual void Present(Scene& scene) = 0;
    // The canvas as a player sees the scene now; nothing (logged) when it cannot be read back.
    virtual std::optional<PixelImage> Capture(Scene& scene) = 0;
};

// The current render target of a renderer that has a 720x1280 canvas on it.
std::optional<PixelImage> ReadCanvas(SDL_Renderer* renderer);

bool SavePng(const PixelImage& image, const std::string& path, std::string& error);

// What a player sees now, written as a PNG file; false with the reason when it cannot be.
bool SaveScreenshot(Display& display, Scene& scene, const std::string& path, std::string& error);

}  // namespace platform
