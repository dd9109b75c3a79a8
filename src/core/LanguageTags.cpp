/*
 * Connects the game's languages with standard language codes. LanguageTag reads a table by the
 * enumerator's value; LanguageFromLocale cuts a locale name at its separators, lowercases the
 * parts and matches the language, using the territory only for Chinese.
 */
#include "core/LanguageTags.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Must follow the enumeration's order, because LanguageTag indexes it by value.
constexpr std::array<std::string_view, DataMaster::languageCount> tags = {
    "en", "ko", "zh-Hans", "zh-Hant", "ja", "es", "pt", "ru", "it", "de", "fr", "id", "th", "ar", "vi", "hi",
};
static_assert(ToInt(DataMaster::LanguageType::Hindi) == DataMaster::languageCount - 1);

using Language = DataMaster::LanguageType;

// Indonesian is listed under both id and its older code in.
struct LanguageCode {
    std::string_view code;
    Language language;
};

// Chinese is decided by its territory; anything not listed is English.
constexpr std::array<LanguageCode, 14> languageCodes{{
    {"ko", Language::Korean},     {"ja", Language::Japanese},   {"es", Language::Spanish},
    {"pt", Language::Portuguese}, {"ru", Language::Russian},    {"it", Language::Italian},
    {"de", Language::German},     {"fr", Language::French},     {"id", Language::Indonesian},
    {"in", Language::Indonesian}, {"th", Language::Thai},       {"ar", Language::Arabic},
    {"vi", Language::Vietnamese}, {"hi", Language::Hindi},
}};

std::string Lowercase(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

std::string_view LanguageTag(DataMaster::LanguageType lang) {
    const auto index = static_cast<std::uint32_t>(lang);
    return index < tags.size() ? tags[index] : tags[0];
}

DataMaster::LanguageType LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t languageEnd = std::min(locale.find_first_of("_-.@"), locale.size());
    // Without a separator the search gives npos, which the minimum above turns into the full
    // length, so "ko" is taken whole.
    const std::string language = Lowercase(locale.substr(0, languageEnd));
    std::string territory;
    if (languageEnd < locale.size() && (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
        // For "ko_KR.UTF-8" the rest is "KR.UTF-8" and the territory becomes "kr".
        const std::string_view rest = locale.substr(languageEnd + 1);
        territory = Lowercase(rest.substr(0, std::min(rest.find_first_of(".@"), rest.size())));
    }
    if (language == "zh") {
        // "zh_TW" and "zh_HK" give ChineseTr; "zh" alone or "zh_CN" gives ChineseSm.
        return territory == "tw" || territory == "hk" ? Language::ChineseTr : Language::ChineseSm;
    }
    for (const auto& entry : languageCodes) {
        if (entry.code == language) return entry.language;
    }
    return Language::English;
}
