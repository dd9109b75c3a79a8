// The progress string's writer and reader. The reader checks a whole text before it hands any of
// it back, so a damaged cloud payload can never be taken over in part.

#include "lobby/ProgressText.h"

#include <algorithm>
#include <cstdint>

namespace ProgressText {

namespace {

using Item = DataMaster::ItemType;
using enum FixedSource;

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();
// Day numbers are yyyymmdd.
constexpr int lastDayNumber = 99991231;

// A row's position is the order of writing and also the index into Progress::fixed and
// Reader::seen, so rows and values must move together. Rows without a range take 0 to the largest
// int. These keys are lost to the stages: 9981 is read as gold, while 9993 has no row and is read
// as a stage.
constexpr std::array<FixedKey, fixedKeyCount> fixedKeys{{
    {9971, IntPreference, &PreferenceKeys::RemoveAds, Item::End, 0, 1},
    {9972, IntPreference, &PreferenceKeys::HasPackages[0], Item::End, 0, 1},
    {9973, IntPreference, &PreferenceKeys::HasPackages[1], Item::End, 0, 1},
    {9974, IntPreference, &PreferenceKeys::HasPackages[2], Item::End, 0, 1},
    {9975, IntPreference, &PreferenceKeys::HasPackages[3], Item::End, 0, 1},
    {9976, TextPreference, &PreferenceKeys::HasCollection},
    {9977, TextPreference, &PreferenceKeys::HasCollectionSet},
    {9981, Gold, &PreferenceKeys::Gold, Item::End, 0, PreferenceKeys::goldMax},
    {9982, Booster, &PreferenceKeys::Items[0], Item::Hammer},
    {9983, Booster, &PreferenceKeys::Items[1], Item::Rainbow},
    {9984, Booster, &PreferenceKeys::Items[2], Item::Pallette},
    {9985, Booster, &PreferenceKeys::Items[3], Item::Bomb},
    {9986, Booster, &PreferenceKeys::Items[4], Item::BombM},
    {9987, Nothing, nullptr, Item::End, intMin, intMax},
    {9988, IntPreference, &PreferenceKeys::DailyDatetime, Item::End, 0, lastDayNumber},
    {9989, IntPreference, &PreferenceKeys::DailyRewardNum},
    {9990, IntPreference, &PreferenceKeys::StarReward},
    {9991, IntPreference, &PreferenceKeys::StarRewardNum},
    {9992, IntPreference, &PreferenceKeys::MovieShareCount, Item::End, 0, 1},
    {9994, IntPreference, &PreferenceKeys::RankRecords[0]},
    {9995, IntPreference, &PreferenceKeys::RankRecords[1]},
    {9996, IntPreference, &PreferenceKeys::RankRecords[2]},
    {9997, IntPreference, &PreferenceKeys::RankRecords[3]},
    {9998, IntPreference, &PreferenceKeys::RankRecords[4]},
}};

// Stars a record can hold: 0 (not cleared) up to the most a stage gives.
constexpr int minStars = 0;
constexpr int maxStars = DataMaster::maxStarCount;

// Long parts are shown cut, so one bad pair cannot flood the log.
constexpr std::size_t maxQuotedLength = 40;

std::string Quote(std::string_view text) {
    if (text.size() <= maxQuotedLength) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, maxQuotedLength)) + "...\"";
}

// Returns one piece more than there are separators, so at least one, and keeps empty pieces: 1!!3
// split at ! gives 1, an empty piece and 3. The pieces are views into the text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A decimal integer: an optional minus and at least one digit. One beyond the 64-bit range is
// held at its end; it is clamped further by its pair's range anyway.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    // A lone minus, a plus sign and an empty text are refused; leading zeros pass, so 007 is 7.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, as overflow of a signed number is undefined. At
        // 922337203685477580 a further 7 just fits and gives the limit, while an 8 goes beyond and
        // is held there. Once at the limit, more digits change nothing.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

// Compares numbers, not characters, so 09981 also finds the gold row.
std::optional<std::size_t> FixedIndex(std::int64_t key) {
    const auto found = std::ranges::find(fixedKeys, key, &FixedKey::key);
    if (found == fixedKeys.end()) return std::nullopt;
    return static_cast<std::size_t>(found - fixedKeys.begin());
}

// Clamps in 64 bits before narrowing to int, since a number narrowed first could wrap into the
// range. A value of 5 for a pair of 0 to 1 becomes 1 and leaves a note; a value in range leaves
// none.
int Clamped(std::int64_t value, int minValue, int maxValue, std::string_view what, std::vector<std::string>& notes) {
    const std::int64_t clamped = std::clamp<std::int64_t>(value, minValue, maxValue);
    if (clamped != value) {
        notes.push_back(std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(minValue) +
                        " to " + std::to_string(maxValue) + "; read as " + std::to_string(clamped));
    }
    return static_cast<int>(clamped);
}

// Run calls this before it quotes any part of the text, so errors and notes hold printable
// characters only.
std::optional<std::string> FirstUnprintable(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that a byte above 127 is reported as, say, 195 and not as a negative
        // number.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte > 0x7e) {
            return "character " + std::to_string(i) + " (byte " + std::to_string(byte) + ") is not printable ASCII";
        }
    }
    return std::nullopt;
}

// The reader's state while it walks the pairs.
class Reader {
public:
    // Works once per Reader: result, progress and seen fill up along the way and are not cleared
    // at the start, which is why Read makes a fresh Reader for each text.
    ReadResult Run(std::string_view text);

private:
    // False, with the error set, when the pair makes the whole text unreadable.
    bool ReadPair(std::size_t number, std::string_view part);
    bool ReadFixed(std::size_t number, std::size_t index, std::string_view value);
    bool ReadStage(std::size_t number, std::string_view keyText, std::int64_t key, std::string_view value);
    bool Fail(std::string reason);

    ReadResult result;
    Progress progress;
    std::array<bool, fixedKeyCount> seen{};
};

ReadResult Reader::Run(std::string_view text) {
    if (text.empty()) {
        Fail("the progress string is empty");
        return result;
    }
    if (auto unprintable = FirstUnprintable(text)) {
        Fail(std::move(*unprintable));
        return result;
    }
    const std::vector<std::string_view> parts = Split(text, pairStart);
    if (!parts.front().starts_with(tag)) {
        Fail("the progress string does not begin with \"" + std::string(tag) + "\"");
        return result;
    }
    if (parts.size() < 2) {
        Fail("the progress string holds nothing after its tag");
        return result;
    }
    // Part 0 is the tag, so pairs count from 1 in the messages, and the first unreadable pair ends
    // the walk.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!ReadPair(i, parts[i])) return result;
    }
    // The economy pairs are written last, so a text cut off before them lacks some, and the first
    // one missing is named.
    for (std::size_t i = 0; i < fixedKeys.size(); ++i) {
        if (!seen[i]) {
            Fail("the progress string is cut short: economy pair " + std::to_string(fixedKeys[i].key) +
                 " is missing");
            return result;
        }
    }
    // Only here, after all checks, does the progress reach the result; the returns above leave it
    // empty.
    result.progress = std::move(progress);
    return result;
}

// Takes 9981!500 apart into key and value. A part without ! is passed over with a note, yet if it
// was an economy pair the later check for missing pairs can still refuse the text.
bool Reader::ReadPair(std::size_t number, std::string_view part) {
    const std::vector<std::string_view> pieces = Split(part, valueStart);
    if (pieces.size() < 2) {
        result.notes.push_back("pair " + std::to_string(number) + " " + Quote(part) + " has no \"!\"; skipped");
        return true;
    }
    // Pieces after the value are no part of the format and are ignored.
    const std::string_view keyText = pieces[0];
    const std::optional<std::int64_t> key = ParseDecimal(keyText);
    if (!key) return Fail("pair " + std::to_string(number) + " " + Quote(part) + ": the key is not a decimal number");
    // The economy table is asked first, so its keys never reach the stage records.
    if (const auto index = FixedIndex(*key)) return ReadFixed(number, *index, pieces[1]);
    return ReadStage(number, keyText, *key, pieces[1]);
}

bool Reader::ReadFixed(std::size_t number, std::size_t index, std::string_view value) {
    const FixedKey& fixed = fixedKeys[index];
    // A repeated economy key is allowed, and the last value replaces the earlier ones.
    seen[index] = true;
    if (fixed.source == TextPreference) {
        progress.fixed[index] = FixedValue{.text = std::string(value)};
        return true;
    }
    const std::optional<std::int64_t> parsed = ParseDecimal(value);
    if (!parsed) {
        return Fail("pair " + std::to_string(number) + " (economy key " + std::to_string(fixed.key) + "): value " +
                    Quote(value) + " is not a decimal number");
    }
    const std::string what = "economy key " + std::to_string(fixed.key);
    progress.fixed[index] =
        FixedValue{.number = Clamped(*parsed, fixed.minValue, fixed.maxValue, what, result.notes), .text = {}};
    return true;
}

bool Reader::ReadStage(std::size_t number, std::string_view keyText, std::int64_t key, std::string_view value) {
    // Counts characters rather than the size of the number: 00012 is skipped although 12 is read.
    // The return comes before the value is parsed, so a bad value under such a key does not refuse
    // the text.
    if (keyText.size() > maxStageKeyLength) {
        result.notes.push_back("pair " + std::to_string(number) + ": stage key " + Quote(keyText) +
                               " has more than four characters; skipped");
        return true;
    }
    const std::optional<std::int64_t> stars = ParseDecimal(value);
    if (!stars) {
        return Fail("pair " + std::to_string(number) + " (stage key " + std::string(keyText) + "): value " +
                    Quote(value) + " is not a decimal number");
    }
    // Four characters keep the key within -999 to 9999; keys below 0 file under record 0.
    const int recordKey = std::max(static_cast<int>(key), 0);
    const std::string what = "stars of stage key " + std::string(keyText);
    progress.records.Set(recordKey, Clamped(*stars, minStars, maxStars, what, result.notes));
    return true;
}

// Stores the reason and answers false, so a reading step can return the call itself. Notes
// collected before the failure stay in the result.
bool Reader::Fail(std::string reason) {
    result.error = std::move(reason);
    result.progress.reset();
    return false;
}

}  // namespace

std::span<const FixedKey, fixedKeyCount> FixedKeys() { return fixedKeys; }

// Writes what Read takes apart; 500 gold becomes ?9981!500. Nothing is escaped, so a text value
// must hold neither ? nor !, which would split it on reading.
std::string Write(const Progress& progress) {
    std::string text(tag);
    const auto pair = [&text](int key, std::string_view value) {
        text += pairStart;
        text += std::to_string(key);
        text += valueStart;
        text += value;
    };
    for (const auto& [key, stars] : progress.records.Entries()) pair(key, std::to_string(stars));
    // Entry i of progress.fixed belongs to row i of the table, and the row's source decides
    // whether its text or its number is written.
    for (std::size_t i = 0; i < fixedKeys.size(); ++i) {
        const FixedValue& value = progress.fixed[i];
        pair(fixedKeys[i].key, fixedKeys[i].source == TextPreference ? value.text : std::to_string(value.number));
    }
    return text;
}

ReadResult Read(std::string_view text) { return Reader().Run(text); }

}  // namespace ProgressText
