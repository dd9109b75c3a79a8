#include "platform/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

using Language = DataMaster::LanguageType;

struct LanguageCode {
    std::string_view code;
    Language language;
};

// Chinese is decided by its territory, below; anything not listed is English.
constexpr std::array<LanguageCode, 14> languageCodes{{
    {"ko", Language::Korean},     {"ja", Language::Japanese},   {"es", Language::Spanish},
    {"pt", Language::Portuguese}, {"ru", Language::Russian},    {"it", Language::Italian},
    {"de", Language::German},     {"fr", Language::French},     {"id", Language::Indonesian},
    {"in", Language::Indonesian}, {"th", Language::Thai},       {"ar", Language::Arabic},
    {"vi", Language::Vietnamese}, {"hi", Language::Hindi},
}};

std::string Lowercase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

DataMaster::LanguageType LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t languageEnd = std::min(locale.find_first_of("_-.@"), locale.size());
    const std::string language = Lowercase(locale.substr(0, languageEnd));
    std::string territory;
    if (languageEnd < locale.size() && (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
        const std::string_view rest = locale.substr(languageEnd + 1);
        territory = Lowercase(rest.substr(0, std::min(rest.find_first_of(".@"), rest.size())));
    }
    if (language == "zh") {
        return territory == "tw" || territory == "hk" ? Language::ChineseTr : Language::ChineseSm;
    }
    for (const auto& entry : languageCodes) {
        if (entry.code == language) return entry.language;
    }
    return Language::English;
}

Device::Device(std::filesystem::path dataPath, EnvironmentLookup environment)
    : dataPath(std::move(dataPath)), environment(std::move(environment)) {}

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

DataMaster::LanguageType Device::SystemLanguage() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); value && !value->empty()) return LanguageFromLocale(*value);
    }
    return Language::English;
}

std::string Device::AppVersion() const { return WISPWHIRL_VERSION; }

void Device::OpenURL(std::string url) {
    LogInfo("Open link: " + url);
    if (calls != nullptr) calls->Record("device", "OpenURL", url);
    openedURLs.push_back(std::move(url));
}

void Device::Share(std::string subject, std::string title, std::string text, std::string chooserTitle) {
    LogInfo("Share: subject \"" + subject + "\", title \"" + title + "\", text \"" + text + "\", chooser \"" +
            chooserTitle + "\"");
    if (calls != nullptr) calls->Record("device", "Share", subject + " | " + text);
    shares.push_back({std::move(subject), std::move(title), std::move(text), std::move(chooserTitle)});
}

}  // namespace platform
