#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/DataMaster.h"
#include "core/TextMaster.h"

// The rows behind TextMaster, for its lookup and for checks of the data.
namespace text_table {

// Which languages a key has a text of its own for.
enum class Cover : std::uint8_t {
    None,  // no text in any language
    A,     // all sixteen
    H,     // all but Hindi
    E,     // English, Korean and Japanese
    K,     // all but Korean
};

constexpr bool Covers(Cover cover, DataMaster::LanguageType lang) {
    using L = DataMaster::LanguageType;
    const auto value = static_cast<std::uint32_t>(lang);
    if (value >= static_cast<std::uint32_t>(DataMaster::languageCount)) return false;
    switch (cover) {
        case Cover::None: return false;
        case Cover::A: return true;
        case Cover::H: return lang != L::Hindi;
        case Cover::E: return lang == L::English || lang == L::Korean || lang == L::Japanese;
        case Cover::K: return lang != L::Korean;
    }
    return false;
}

struct Cell {
    DataMaster::LanguageType lang{};
    std::string_view text;
};

struct Row {
    TextMaster::TextCode code;
    std::string_view name;
    Cover cover;
    // The covered languages in language order; the slots after them stay empty.
    std::array<Cell, DataMaster::languageCount> cells;
};

const std::array<Row, TextMaster::textCodeCount>& Rows();

// The text of a code below textCodeCount in any language value: the language's own text where the
// key covers it, else the key's fallback.
std::string_view Lookup(std::uint32_t code, std::uint32_t lang);

}  // namespace text_table
