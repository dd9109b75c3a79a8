/*
 * Answers the game's questions about its machine from stored values and environment lookups. Links
 * and share requests go to the log, to the outside call log if one is attached, and into lists
 * that can be read back later.
 */
#include "platform/Device.h"

#include <utility>

#include "platform/Log.h"

namespace platform {

Device::Device(std::filesystem::path dataPath, EnvironmentLookup environment)
    : dataPath(std::move(dataPath)), environment(std::move(environment)) {}

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

std::string Device::SystemLocale() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); value && !value->empty()) return *value;
    }
    return {};
}

std::string Device::AppVersion() const { return WISPWHIRL_VERSION; }

void Device::OpenURL(std::string url) {
    LogInfo("Open link: " + url);
    if (calls != nullptr) calls->Record("device", "OpenURL", url);
    // The move comes last, since the log line and the call record above still read the string.
    openedURLs.push_back(std::move(url));
}

void Device::Share(std::string subject, std::string title, std::string text, std::string chooserTitle) {
    LogInfo("Share: subject \"" + subject + "\", title \"" + title + "\", text \"" + text + "\", chooser \"" +
            chooserTitle + "\"");
    // The call record keeps only subject and text; the title and chooser title survive in the
    // stored request.
    if (calls != nullptr) calls->Record("device", "Share", subject + " | " + text);
    shares.push_back({std::move(subject), std::move(title), std::move(text), std::move(chooserTitle)});
}

}  // namespace platform
