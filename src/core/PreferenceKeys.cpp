/*
 * Lists the preference keys and makes stored values fit them. CheckStored does the work: it
 * compares a stored value with its key's type and integer range, and overwrites a misfit after
 * logging it. ReadInt runs it on one key just before reading, and CheckStoredPreferences runs it
 * over everything stored, while ReadText reads without it. Corrections are set in the preferences
 * object, and saving them is left to the caller.
 */
#include "core/PreferenceKeys.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <variant>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"

namespace PreferenceKeys {

namespace {

// CheckStoredPreferences finds keys through this list, so a key left out of it is skipped there,
// though ReadInt would still check it.
constexpr auto allKeys = std::to_array<const PreferenceKey*>({
    &Gold, &Items[0], &Items[1], &Items[2], &Items[3], &Items[4], &StarReward, &StarRewardNum, &RemoveAds,
    &HasPackages[0], &HasPackages[1], &HasPackages[2], &HasPackages[3], &HasCollection, &HasCollectionSet,
    &FirstOpenDate, &DailyCount, &DailyDatetime, &LoginDateTime, &DailyMissionNum, &RankRecords[0],
    &RankRecords[1], &RankRecords[2], &RankRecords[3], &RankRecords[4], &Language, &MusicOn, &SEOn,
    &StageStar, &FailCount, &TotalRescueStar, &TutoRainbowCount, &DisplayRatio, &Agreement, &TitleAdCount,
    &LastSaveDay, &LastSaveTime, &ReviewCounter, &ReviewCheckTotal, &EnablePush, &LoginLog,
    &RankModeFirstNoti, &DailyRewardTime, &DailyRewardNum, &MovieShareCount, &AdTimerLeft, &AdTimerTemp,
    &AdRewardCount, &AdRewardDay, &GrantedPurchases,
});

}  // namespace

std::span<const PreferenceKey* const> All() { return allKeys; }

// Stage 12 gives "Stage_12_Star". IsStageStarName recognises this same pattern, so the two must
// change together or the records lose their check.
std::string StageStarName(int stageNum) { return "Stage_" + std::to_string(stageNum) + "_Star"; }

// Gives each part its own decimal digits: 5 March 2024 becomes 20240000 + 300 + 5 = 20240305, so
// later dates compare as larger numbers.
int DateNumber(const platform::LocalDateTime& moment) { return moment.year * 10000 + moment.month * 100 + moment.day; }

}  // namespace PreferenceKeys

namespace {

// A stored value as a warning shows it: a text quoted and, when long, cut short.
std::string Shown(const platform::Preferences::Value& value) {
    struct Show {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            char text[32];
            const auto [end, error] = std::to_chars(std::begin(text), std::end(text), v);
            // std::to_chars writes no terminating zero, so the string is built from the start and
            // end pointers.
            return error == std::errc{} ? std::string(text, end) : "a real number";
        }
        std::string operator()(const std::string& v) const {
            constexpr std::size_t longest = 40;
            // A text of 40 chars is shown whole; one of 41 becomes its first 40 followed by "...".
            return "\"" + (v.size() > longest ? v.substr(0, longest) + "..." : v) + "\"";
        }
    };
    return std::visit(Show{}, value);
}

const char* TypeName(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int: return "an integer";
        case PreferenceType::Float: return "a real number";
        case PreferenceType::Text: return "a text";
    }
    return "?";
}

// Nothing is converted: an int stored under a Float key counts as a misfit and is replaced by the
// default.
bool HoldsType(const platform::Preferences::Value& value, PreferenceType type) {
    switch (type) {
        case PreferenceType::Int: return std::holds_alternative<int>(value);
        case PreferenceType::Float: return std::holds_alternative<float>(value);
        case PreferenceType::Text: return std::holds_alternative<std::string>(value);
    }
    return false;
}

void Warn(std::string_view name, const platform::Preferences::Value& stored, std::string_view why,
          const std::string& used) {
    // Runs before the new value is set, so that the log still shows the old one.
    platform::LogWarning("Preference \"" + std::string(name) + "\" holds " + Shown(stored) + ", " + std::string(why) +
                         "; using " + used);
}

// The stored value under name (key's own name, or one stage's record key) made fit for key.
void CheckStored(platform::Preferences& prefs, std::string_view name, const PreferenceKey& key) {
    const platform::Preferences::Value* stored = prefs.Find(name);
    // A missing value is not an error and gets no default written; the reader supplies the default
    // instead.
    if (stored == nullptr) return;
    if (!HoldsType(*stored, key.type)) {
        const std::string why = std::string("not ") + TypeName(key.type);
        switch (key.type) {
            case PreferenceType::Int:
                Warn(name, *stored, why, std::to_string(key.intDefault));
                prefs.SetInt(name, key.intDefault);
                break;
            case PreferenceType::Float:
                Warn(name, *stored, why, Shown(key.floatDefault));
                prefs.SetFloat(name, key.floatDefault);
                break;
            case PreferenceType::Text:
                Warn(name, *stored, why, "the default text");
                prefs.SetString(name, std::string(key.textDefault));
                break;
        }
        return;
    }
    // Only integers have a range to check, so a float or text of the right type is accepted as it
    // is.
    if (key.type != PreferenceType::Int) return;
    const int value = std::get<int>(*stored);
    if (value >= key.minValue && value <= key.maxValue) return;
    // The key picks the remedy. With a range of 0 to 3 and a default of 1, a stored 7 becomes 3
    // under Clamp and 1 otherwise.
    const int used = key.outOfRange == OutOfRange::Clamp ? std::clamp(value, key.minValue, key.maxValue)
                                                         : key.intDefault;
    Warn(name, *stored, "outside " + std::to_string(key.minValue) + " to " + std::to_string(key.maxValue),
         std::to_string(used));
    prefs.SetInt(name, used);
}

// Whether name is one stage's record key, "Stage_{n}_Star".
bool IsStageStarName(std::string_view name) {
    constexpr std::string_view prefix = "Stage_";
    constexpr std::string_view suffix = "_Star";
    // The size test demands at least one character between the two parts. It rejects
    // "Stage__Star", whose empty number would pass all_of, and "Stage_Star", where prefix and
    // suffix share an underscore and the length below would wrap around.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size()) {
        return false;
    }
    // For "Stage_12_Star" the length is 13 - 6 - 5 = 2, which leaves "12".
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Reading can write: a misfit is replaced first, so for an Int key the default passed to GetInt
// matters only when nothing is stored.
int ReadInt(platform::Preferences& prefs, const PreferenceKey& key) {
    CheckStored(prefs, key.name, key);
    return prefs.GetInt(key.name, key.intDefault);
}

void CheckStoredPreferences(platform::Preferences& prefs) {
    // CheckStored returns when a name isn't found, so this loop only replaces existing entries and
    // adds none. A name that matches no key is left alone.
    for (const auto& [name, value] : prefs.All()) {
        if (IsStageStarName(name)) {
            // Every stage has its own name but shares the type, range and default of StageStar.
            CheckStored(prefs, name, PreferenceKeys::StageStar);
            continue;
        }
        for (const PreferenceKey* key : PreferenceKeys::All()) {
            if (key->name == name) CheckStored(prefs, name, *key);
        }
    }
}

// The preferences are const here, so nothing can be corrected on the way.
std::string ReadText(const platform::Preferences& prefs, const PreferenceKey& key) {
    return prefs.GetString(key.name, key.textDefault);
}
