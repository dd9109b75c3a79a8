#pragma once

#include <memory>

#include "platform/Display.h"
#include "platform/Pointer.h"
#include "platform/Renderer.h"

struct SDL_Texture;
struct SDL_Window;

namespace platform {

// The desktop display: a resizable portrait window showing the 720x1280 canvas letterboxed. The
// mouse is the first touch, Escape the back key, closing the window ends the game.
class Window final : public Display {
public:
    static constexpr int defaultWidth = 450;
    static constexpr int defaultHeight = 800;

    // Nothing, logged, when SDL cannot open the window or draw into it.
    static std::unique_ptr<Window> Open(Scene& scene);
    ~Window() override;

    bool HandleEvents(Scene& scene) override;
    void Present(Scene& scene) override;
    std::optional<PixelImage> Capture(Scene& scene) override;

private:
    Window(SDL_Window* window, SDL_Renderer* target, SDL_Texture* canvas);
    std::optional<Vec2> ScreenPointAt(int windowX, int windowY) const;
    void UpdateDevice(Scene& scene) const;

    SDL_Window* window;
    SDL_Renderer* target;
    SDL_Texture* canvas;
    std::unique_ptr<Renderer> renderer;
    Pointer pointer;
};

}  // namespace platform
