#include "core/LanguageTags.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, DataMaster::languageCount> tags = {
    "en", "ko", "zh-Hans", "zh-Hant", "ja", "es", "pt", "ru", "it", "de", "fr", "id", "th", "ar", "vi", "hi",
};
static_assert(ToInt(DataMaster::LanguageType::Hindi) == DataMaster::languageCount - 1);

}  // namespace

std::string_view LanguageTag(DataMaster::LanguageType lang) {
    const auto index = static_cast<std::uint32_t>(lang);
    return index < tags.size() ? tags[index] : tags[0];
}
