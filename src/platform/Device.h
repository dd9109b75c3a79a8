#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"
#include "platform/WallClock.h"
#include "platform/outside/OutsideCallLog.h"

namespace platform {

struct ShareRequest {
    std::string subject;
    std::string title;
    std::string text;
    std::string chooserTitle;

    bool operator==(const ShareRequest&) const = default;
};

// What the game asks of the machine it runs on. The front end sets the screen; links and shares
// are only recorded and logged: a desktop build hands nothing to a shell.
class Device {
public:
    static constexpr float defaultDpi = 160.0f;
    static constexpr int defaultFrameRate = 60;

    explicit Device(std::filesystem::path dataPath = {}, EnvironmentLookup environment = SystemEnvironment);

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    // An unknown density (0 or less) reads as 160.
    void SetDpi(float value) { dpi = value; }
    float Dpi() const { return dpi > 0.0f ? dpi : defaultDpi; }

    // The locale the system speaks ("ko_KR.UTF-8"): LC_ALL, else LC_MESSAGES, else LANG; empty
    // variables count as unset, and none set gives the empty name.
    std::string SystemLocale() const;

    std::string AppVersion() const;
    const std::filesystem::path& DataPath() const { return dataPath; }

    // The local date and time the game reads; tests and the control interface may set it.
    WallClock& GetWallClock() { return wallClock; }
    const WallClock& GetWallClock() const { return wallClock; }

    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate; }

    // The frame loop ends the game once it sees the request.
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    void OpenURL(std::string url);
    void Share(std::string subject, std::string title, std::string text, std::string chooserTitle);
    // Links and shares are also recorded there, as the "device" client; the log must outlive the device's use.
    void RecordCallsIn(OutsideCallLog& log) { calls = &log; }
    const std::vector<std::string>& OpenedURLs() const { return openedURLs; }
    const std::vector<ShareRequest>& Shares() const { return shares; }

private:
    std::filesystem::path dataPath;
    EnvironmentLookup environment;
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.0f;
    int targetFrameRate = defaultFrameRate;
    WallClock wallClock;
    bool quitRequested = false;
    std::vector<std::string> openedURLs;
    std::vector<ShareRequest> shares;
    OutsideCallLog* calls = nullptr;
};

}  // namespace platform
