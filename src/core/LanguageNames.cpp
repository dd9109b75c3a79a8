/*
 * Maps languages to names and back through one table indexed by the enumerator's value.
 */
#include "core/LanguageNames.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, DataMaster::languageCount> names = {
    "English", "Korean", "ChineseSm", "ChineseTr", "Japanese", "Spanish", "Portuguese", "Russian",
    "Italian", "German", "French", "Indonesian", "Thai", "Arabic", "Vietnamese", "Hindi",
};
static_assert(ToInt(DataMaster::LanguageType::Hindi) == DataMaster::languageCount - 1);

}  // namespace

std::string_view LanguageTypeName(DataMaster::LanguageType lang) {
    // A negative value turns into a large unsigned one, so the single comparison below rejects
    // both ends.
    const auto index = static_cast<std::uint32_t>(lang);
    return index < names.size() ? names[index] : std::string_view{};
}

std::optional<DataMaster::LanguageType> LanguageTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The match is exact, including upper and lower case; an unknown name ends in nullopt.
        if (names[i] == name) return static_cast<DataMaster::LanguageType>(i);
    }
    return std::nullopt;
}
