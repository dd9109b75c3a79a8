#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <charconv>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AppOptions.h"
#include "platform/DataDirectory.h"
#include "platform/Environment.h"
#include "platform/Display.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/MixerAudioOutput.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Window.h"
#include "platform/SceneDirector.h"
#include "scene/ControlInterface.h"
#include "scene/MainScene.h"
#include "scene/StartUpScenes.h"

namespace {

// Runs the frames the control interface's step asks for and writes its screenshots.
class AppControlHost final : public ControlHost {
public:
    AppControlHost(platform::Scene& scene, platform::Display& display, bool showFrames)
        : scene(scene), display(display), showFrames(showFrames) {}

    void StepSeconds(double seconds) override {
        const platform::Ticks end = scene.GetClock().GameTicks() + platform::SecondsToTicks(seconds);
        // A stepped frame lasts as long in real time as in game time, however fast the machine is.
        while (scene.GetClock().GameTicks() < end) {
            scene.AdvanceFrame(platform::ticksPerFrame);
            if (!showFrames) continue;
            display.Present(scene);
            // Keeps the window answering its desktop during a long step; the events wait their turn.
            SDL_PumpEvents();
        }
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return platform::SaveScreenshot(display, scene, path, error);
    }

private:
    platform::Scene& scene;
    platform::Display& display;
    bool showFrames;
};

// Standard input read on a thread of its own, so that the window's frames never wait for a line.
class StdinLines {
public:
    StdinLines() : shared(std::make_shared<Shared>()) {
        // Detached: a read blocked on standard input cannot be called off, and the game may end first.
        std::thread(ReadAll, shared).detach();
    }

    // The lines that came in since the last call; `ended` once input is over and every line taken.
    std::vector<std::string> Take(bool& ended) {
        std::lock_guard lock(shared->mutex);
        std::vector<std::string> lines(shared->lines.begin(), shared->lines.end());
        shared->lines.clear();
        ended = shared->atEnd;
        return lines;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool atEnd = false;
    };

    static void ReadAll(std::shared_ptr<Shared> shared) {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
        std::lock_guard lock(shared->mutex);
        shared->atEnd = true;
    }

    std::shared_ptr<Shared> shared;
};

// Standard output carries the replies and nothing else.
void Reply(ControlInterface& control, const std::string& line) { std::cout << control.Handle(line) << '\n' << std::flush; }

int SaveScreenshotAndExit(platform::Display& display, platform::Scene& scene, const std::string& path) {
    std::string error;
    if (!platform::SaveScreenshot(display, scene, path, error)) {
        platform::LogError("screenshot failed: " + error);
        return 1;
    }
    platform::LogInfo("screenshot written to " + path);
    return 0;
}

// The real driver: one frame of game time per frame, measured real time, at 60 frames a second.
int RunFrames(platform::Scene& scene, platform::Display& display, const platform::AppOptions& options) {
    const platform::Ticks screenshotAt = platform::SecondsToTicks(options.screenshotAfterSeconds);
    platform::FramePacer pacer;
    while (display.HandleEvents(scene) && !scene.GetDevice().IsQuitRequested()) {
        if (options.screenshotPath && scene.GetClock().GameTicks() >= screenshotAt) {
            return SaveScreenshotAndExit(display, scene, *options.screenshotPath);
        }
        scene.AdvanceFrame(pacer.WaitForNextFrame());
        display.Present(scene);
    }
    return 0;
}

// Headless, the wait before a screenshot is game time only: its frames run back to back, as a
// control step runs them, however long the wait.
int RunHeadlessScreenshot(platform::Scene& scene, platform::Display& display, const platform::AppOptions& options) {
    AppControlHost host(scene, display, false);
    host.StepSeconds(options.screenshotAfterSeconds);
    return SaveScreenshotAndExit(display, scene, *options.screenshotPath);
}

// The stage of --stage, or nothing, said, when the table has no such stage: a mistake on the
// command line, told before any window opens.
std::optional<int> StageOfFlag(const MainScene& game, const std::string& given) {
    int stage = 0;
    const char* end = given.data() + given.size();
    const auto [stop, error] = std::from_chars(given.data(), end, stage);
    std::optional<std::string> problem;
    if (error != std::errc{} || stop != end) {
        problem = game.NoSuchStage(given);
    } else {
        problem = game.StageProblem(stage);
    }
    if (!problem) return stage;
    std::cerr << "wispwhirl: --stage: " << *problem << '\n';
    return std::nullopt;
}

// Headless, game time moves only when a command steps it; each line waits for the next.
int RunHeadlessControl(MainScene& game, platform::Display& display) {
    AppControlHost host(game.GetScene(), display, false);
    ControlInterface control(game, host);
    std::string line;
    while (!control.QuitRequested() && !game.GetScene().GetDevice().IsQuitRequested() && std::getline(std::cin, line)) {
        Reply(control, line);
    }
    return 0;
}

// With a window the game runs on; commands are answered between frames, on this thread.
int RunWindowControl(MainScene& game, platform::Display& display) {
    platform::Scene& scene = game.GetScene();
    AppControlHost host(scene, display, true);
    ControlInterface control(game, host);
    StdinLines input;
    platform::FramePacer pacer;
    while (display.HandleEvents(scene) && !scene.GetDevice().IsQuitRequested()) {
        bool ended = false;
        const std::vector<std::string> lines = input.Take(ended);
        for (const std::string& line : lines) {
            Reply(control, line);
            if (control.QuitRequested()) return 0;
        }
        if (ended) return 0;
        if (!lines.empty()) pacer.Restart();
        scene.AdvanceFrame(pacer.WaitForNextFrame());
        display.Present(scene);
    }
    return 0;
}

// The launch a player sees: the first scene, the title scene with its loading screen, then the
// main scene, each run frame by frame in turn. A screenshot waits for game time counted from the
// launch; with --control the commands are answered once the main scene stands.
int RunLaunch(platform::SceneDirector& director, platform::Display& display, const platform::AppOptions& options) {
    const platform::Ticks screenshotAt = platform::SecondsToTicks(options.screenshotAfterSeconds);
    platform::Ticks played = 0;
    platform::FramePacer pacer;
    for (;;) {
        platform::Scene& scene = director.Current()->GetScene();
        if (!display.HandleEvents(scene) || scene.GetDevice().IsQuitRequested()) return 0;
        if (options.screenshotPath && played >= screenshotAt) return SaveScreenshotAndExit(display, scene, *options.screenshotPath);
        if (options.control) {
            if (auto* game = dynamic_cast<MainScene*>(director.Current())) return RunWindowControl(*game, display);
        }
        // Headless, only the screenshot's game time matters: its frames run back to back.
        director.AdvanceFrame(options.headless ? platform::ticksPerFrame : pacer.WaitForNextFrame());
        played += platform::ticksPerFrame;
        if (!options.headless) display.Present(director.Current()->GetScene());
    }
}

std::unique_ptr<platform::SceneDirector> MakeDirector(const std::shared_ptr<platform::Preferences>& preferences,
                                                      platform::Device machine, std::optional<std::uint64_t> seed) {
    auto director = std::make_unique<platform::SceneDirector>(std::move(machine));
    director->Register(scenes::first, [preferences](const platform::Device& on) {
        return std::make_unique<FirstScene>(preferences, on);
    });
    director->Register(scenes::title, [preferences](const platform::Device& on) {
        return std::make_unique<TitleScene>(preferences, on);
    });
    director->Register(scenes::main, [preferences, seed](const platform::Device& on) {
        return std::make_unique<MainScene>(preferences, on, std::make_shared<platform::MixerAudioOutput>(), seed);
    });
    return director;
}

std::unique_ptr<platform::Display> OpenDisplay(platform::Scene& scene, bool headless) {
    if (!headless) return platform::Window::Open(scene);
    scene.GetDevice().SetScreenSize(platform::Input::screenWidth, platform::Input::screenHeight);
    return platform::OffscreenCanvas::Create();
}

int Run(const platform::AppOptions& options) {
    const std::filesystem::path dataDirectory = platform::UserDataDirectory(options.dataDirectory);
    if (dataDirectory.empty()) platform::LogWarning("no data directory: this run keeps the player's state in memory only");
    std::shared_ptr<platform::Preferences> preferences = dataDirectory.empty()
                                                             ? std::make_shared<platform::Preferences>()
                                                             : std::make_shared<platform::Preferences>(dataDirectory);

    // Without --stage, and unless the control interface drives the game headless, the game opens
    // as a player's does: through the start-up scenes to the title.
    if (!options.stage && !(options.control && options.headless)) {
        platform::Device machine(dataDirectory);
        if (options.headless) machine.SetScreenSize(platform::Input::screenWidth, platform::Input::screenHeight);
        auto director = MakeDirector(preferences, std::move(machine), options.seed);
        if (!director->Open(scenes::first)) return 1;
        std::unique_ptr<platform::Display> display = OpenDisplay(director->Current()->GetScene(), options.headless);
        if (!display) return 1;
        return RunLaunch(*director, *display, options);
    }

    MainScene game(preferences, platform::Device(dataDirectory), std::make_shared<platform::MixerAudioOutput>(),
                   options.seed);
    platform::Scene& scene = game.GetScene();
    std::optional<int> stage;
    if (options.stage) {
        stage = StageOfFlag(game, *options.stage);
        if (!stage) return 2;
    }
    std::unique_ptr<platform::Display> display = OpenDisplay(scene, options.headless);
    if (!display) return 1;
    if (stage && !game.StartStage(*stage)) return 1;

    if (options.control) return options.headless ? RunHeadlessControl(game, *display) : RunWindowControl(game, *display);
    if (options.headless && options.screenshotPath) return RunHeadlessScreenshot(scene, *display, options);
    return RunFrames(scene, *display, options);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const platform::AppOptionsResult parsed = platform::ParseAppOptions(arguments);
    if (!parsed.options) {
        std::cerr << "wispwhirl: " << parsed.error << "\n" << platform::AppUsage();
        return 2;
    }
    platform::AppOptions options = *parsed.options;
    if (options.help) {
        std::cerr << platform::AppUsage();
        return 0;
    }
    // Asking SDL for no display at all is the same as asking the game for none.
    if (platform::SystemEnvironment("SDL_VIDEODRIVER") == "offscreen") options.headless = true;

    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Nothing polls events while a command is awaited, so an interrupt must end the process itself.
        if (options.control) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        platform::LogError(std::string("SDL did not start: ") + SDL_GetError());
        return 1;
    }
    // SDL falls back to drawing nowhere when it finds no display; a window asked for there would
    // run unseen.
    const std::string_view videoDriver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless && (videoDriver == "offscreen" || videoDriver == "dummy")) {
        std::cerr << "wispwhirl: there is no display to open the window on; --headless runs the game without one\n";
        SDL_Quit();
        return 2;
    }
    const int status = Run(options);
    SDL_Quit();
    return status;
}
