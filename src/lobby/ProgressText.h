#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataMaster.h"
#include "core/PreferenceKeys.h"
#include "lobby/StageRecords.h"

// The progress string: the text form of a player's whole progress, and the payload of the cloud
// saved game. "GPv3", then "?key!stars" for every stage record in order, then "?key!value" for
// the 24 economy pairs. This file knows the format; GameProgress gathers what it carries and
// applies what is read.
namespace ProgressText {

inline constexpr std::string_view tag = "GPv3";
inline constexpr char pairStart = '?';
inline constexpr char valueStart = '!';
inline constexpr std::size_t maxStageKeyLength = 4;
inline constexpr int fixedKeyCount = 24;

// Where an economy pair comes from when written and goes to when read.
enum class FixedSource {
    IntPreference,
    TextPreference,
    Gold,     // the player state store's gold ("Gold")
    Booster,  // one booster count of the player state store ("Item1" ... "Item5")
    Nothing,  // written as 0, read for nothing
};

struct FixedKey {
    int key;
    FixedSource source;
    const PreferenceKey* preference;  // every source but Nothing
    DataMaster::ItemType booster = DataMaster::ItemType::End;
    // A number read outside this range is pulled to its nearer end.
    int minValue = 0;
    int maxValue = std::numeric_limits<int>::max();
};

// The 24 economy pairs in the order they are written.
std::span<const FixedKey, fixedKeyCount> FixedKeys();

// A text pair carries `text`; every other pair `number`.
struct FixedValue {
    int number = 0;
    std::string text;

    bool operator==(const FixedValue&) const = default;
};

struct Progress {
    StageRecords records;
    std::array<FixedValue, fixedKeyCount> fixed{};  // in FixedKeys() order

    bool operator==(const Progress&) const = default;
};

std::string Write(const Progress& progress);

// A text is a progress string only whole: its tag, every pair a decimal key with a decimal value
// (a text for the two collection pairs), every economy pair present. Anything else is refused
// with the reason, and nothing of it is kept.
struct ReadResult {
    std::optional<Progress> progress;
    std::string error;
    // Numbers pulled into their range and the pairs the format itself skips (a part without
    // "!", a stage key of more than four characters).
    std::vector<std::string> notes;
};

ReadResult Read(std::string_view text);

}  // namespace ProgressText
