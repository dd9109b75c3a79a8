/*
 * Turns text codes into texts or key names by indexing the compiled-in rows, and names back into
 * codes by searching them.
 */
#include "core/TextMaster.h"

#include <cstdint>

#include "core/TextMasterTable.h"

std::string_view TextMaster::GetText(TextCode code, DataMaster::LanguageType lang) const {
    // Read as unsigned, so that negative values fall outside the table too.
    const auto index = static_cast<std::uint32_t>(code);
    if (index >= static_cast<std::uint32_t>(textCodeCount)) return {};
    return text_table::Lookup(index, static_cast<std::uint32_t>(lang));
}

bool TextMaster::IsSucceesCouponCheck(std::string_view) { return false; }

std::string_view TextCodeName(TextMaster::TextCode code) {
    const auto index = static_cast<std::uint32_t>(code);
    if (index >= static_cast<std::uint32_t>(TextMaster::textCodeCount)) return {};
    // The code is the row's position, so rows must stand in enumerator order; AllClear, code 0,
    // reads row 0.
    return text_table::Rows()[index].name;
}

// Scans row by row for an exact, case-sensitive match; the first one wins.
std::optional<TextMaster::TextCode> TextCodeFromName(std::string_view name) {
    for (const text_table::Row& row : text_table::Rows()) {
        if (row.name == name) return row.code;
    }
    return std::nullopt;
}
