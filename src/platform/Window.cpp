/*
 * Puts the game on the desktop through SDL: it opens the window, turns SDL events into device,
 * pointer, key and pause reports for the scene, and shows the drawn frames. Each frame is drawn
 * into a canvas texture of fixed size, which is then stretched into the letterbox rectangle of the
 * window, so drawing does not depend on the window's size. Mouse positions take the opposite way,
 * from window coordinates to screen points, and have no value when they fall in the bars. The SDL
 * window, its renderer and the canvas texture are made in that order and released in reverse.
 */
#include "platform/Window.h"

#include <SDL.h>

#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

std::unique_ptr<Window> Window::Open(Scene& scene) {
    SDL_Window* window = SDL_CreateWindow("Wispwhirl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, defaultWidth,
                                          defaultHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        LogError(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // Both attempts ask for target textures, because every frame is drawn into the canvas texture
    // first.
    SDL_Renderer* target = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (target == nullptr) {
        LogWarning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        target = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (target == nullptr) {
        LogError(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The canvas keeps this size however the window is resized, so a capture has the same size
    // too.
    SDL_Texture* canvas = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            Input::screenWidth, Input::screenHeight);
    if (canvas == nullptr) {
        LogError(std::string("cannot make the canvas texture: ") + SDL_GetError());
        SDL_DestroyRenderer(target);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    // The constructor is private, out of reach of make_unique. From here on the Window owns the
    // three handles and releases them itself.
    std::unique_ptr<Window> opened(new Window(window, target, canvas));
    // Gives the scene its screen size and density before the first event arrives.
    opened->UpdateDevice(scene);
    return opened;
}

Window::Window(SDL_Window* window, SDL_Renderer* target, SDL_Texture* canvas)
    : window(window), target(target), canvas(canvas), renderer(std::make_unique<Renderer>(target)) {}

Window::~Window() {
    // The renderer was built on the target, so it goes first; left to member destruction, it would
    // outlive the target destroyed below.
    renderer.reset();
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(target);
    SDL_DestroyWindow(window);
}

std::optional<Vec2> Window::ScreenPointAt(int windowX, int windowY) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The centre of the pixel under the mouse.
    return WindowToScreenPoint(width, height, {static_cast<float>(windowX) + 0.5f, static_cast<float>(windowY) + 0.5f});
}

void Window::UpdateDevice(Scene& scene) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    scene.GetDevice().SetScreenSize(width, height);
    // SDL returns 0 on success; when the density is unknown, the device keeps the one it had.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0) scene.GetDevice().SetDpi(dpi);
}

// Empties the whole event queue. A quit does not cut the loop short: the events behind it are
// still handled, and false is returned afterwards.
bool Window::HandleEvents(Scene& scene) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDevice(scene);
                // A minimized window is the desktop's app in the background.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) scene.ReportApplicationPause(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) scene.ReportApplicationPause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                scene.ReportApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                scene.ReportApplicationPause(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                // A press in the bars has no point and starts no touch.
                if (auto point = ScreenPointAt(event.button.x, event.button.y)) pointer.Press(scene, *point);
                break;
            case SDL_MOUSEMOTION:
                // Dragged into a bar, the touch stays where it left the canvas.
                if (auto point = ScreenPointAt(event.motion.x, event.motion.y)) pointer.Move(scene, *point);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                // Unlike a press, a release is passed on even without a point, so a touch let go
                // over a bar still ends.
                pointer.Release(scene, ScreenPointAt(event.button.x, event.button.y));
                break;
            case SDL_KEYDOWN:
                // Key repeats are left out for Escape, so holding it reports one press; Backspace
                // lets them through and goes on deleting.
                if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) scene.GetInput().ReportBackKeyHeld(true);
                if (event.key.keysym.sym == SDLK_BACKSPACE) scene.GetInput().ReportBackspace();
                break;
            case SDL_TEXTINPUT:
                scene.GetInput().ReportTypedText(event.text.text);
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE) scene.GetInput().ReportBackKeyHeld(false);
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports its steps with the opposite sign: -2 flipped becomes 2.
                const float steps = static_cast<float>(event.wheel.y) * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                if (auto point = ScreenPointAt(x, y)) scene.GetInput().ReportWheel(*point, steps);
                break;
            }
            default:
                break;
        }
    }
    return running;
}

void Window::Present(Scene& scene) {
    SDL_SetRenderTarget(target, canvas);
    renderer->Draw(scene);
    SDL_SetRenderTarget(target, nullptr);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    // The black clear paints the bars, which the canvas copy below does not cover.
    SDL_RenderClear(target);
    int width = 0;
    int height = 0;
    // The copy is placed in the renderer's output pixels, while mouse events are measured in
    // window units.
    SDL_GetRendererOutputSize(target, &width, &height);
    const PixelRect box = LetterboxRect(width, height);
    const SDL_Rect destination{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(target, canvas, nullptr, &destination);
    SDL_RenderPresent(target);
}

std::optional<PixelImage> Window::Capture(Scene& scene) {
    SDL_SetRenderTarget(target, canvas);
    renderer->Draw(scene);
    // Must run while the canvas is still the render target, since the call is handed only the
    // renderer. Nothing is presented, so the window keeps its picture.
    std::optional<PixelImage> image = ReadCanvas(target);
    SDL_SetRenderTarget(target, nullptr);
    return image;
}

}  // namespace platform
