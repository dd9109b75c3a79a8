#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Preferences;
struct LocalDateTime;
}

// Every key of the local preferences, with its type and the default its readers pass when it is
// absent. The game and the control interface read and write the store under these names only.
enum class PreferenceType { Int, Float, Text };

// What a read does with a stored int outside the key's range: pull it to the nearer end, or
// fall back to the default. Keys without a range take every int.
enum class OutOfRange { Clamp, UseDefault };

struct PreferenceKey {
    std::string_view name;
    PreferenceType type = PreferenceType::Int;
    int intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view textDefault{};
    int minValue = std::numeric_limits<int>::min();
    int maxValue = std::numeric_limits<int>::max();
    OutOfRange outOfRange = OutOfRange::Clamp;
};

namespace PreferenceKeys {

template <std::size_t N>
struct RepeatedText {
    constexpr explicit RepeatedText(char c) { chars.fill(c); }
    constexpr std::string_view View() const { return {chars.data(), N}; }
    std::array<char, N> chars{};
};

// Character i of the collection texts is '1' when card (or set) i is owned, '2' otherwise.
inline constexpr std::size_t collectionTextLength = 150;
inline constexpr std::size_t collectionSetTextLength = 50;
inline constexpr RepeatedText<collectionTextLength> noCardOwned{'2'};
inline constexpr RepeatedText<collectionSetTextLength> noSetTaken{'2'};

inline constexpr int goldMax = 2000000000;
inline constexpr int noLanguage = -1;
inline constexpr int lastLanguage = 15;

inline constexpr PreferenceKey Gold{.name = "Gold", .minValue = 0, .maxValue = goldMax};
inline constexpr std::array<PreferenceKey, 5> Items{{
    {.name = "Item1", .minValue = 0},
    {.name = "Item2", .minValue = 0},
    {.name = "Item3", .minValue = 0},
    {.name = "Item4", .minValue = 0},
    {.name = "Item5", .minValue = 0},
}};
inline constexpr PreferenceKey StarReward{.name = "StarReward", .minValue = 0};
inline constexpr PreferenceKey StarRewardNum{.name = "StarRewardNum", .minValue = 0};
inline constexpr PreferenceKey RemoveAds{.name = "RemoveAds"};
inline constexpr std::array<PreferenceKey, 4> HasPackages{{
    {.name = "HasPackage1"}, {.name = "HasPackage2"}, {.name = "HasPackage3"}, {.name = "HasPackage4"},
}};
inline constexpr PreferenceKey HasCollection{
    .name = "HasCollection", .type = PreferenceType::Text, .textDefault = noCardOwned.View()};
inline constexpr PreferenceKey HasCollectionSet{
    .name = "HasCollectionSet", .type = PreferenceType::Text, .textDefault = noSetTaken.View()};
inline constexpr PreferenceKey FirstOpenDate{.name = "FirstOpenDate", .type = PreferenceType::Text};
inline constexpr PreferenceKey DailyCount{.name = "DailyCount"};
inline constexpr PreferenceKey DailyDatetime{.name = "DailyDatetime"};
inline constexpr PreferenceKey LoginDateTime{.name = "LoginDateTime"};
// The daily check turns 6 and above into 0; the mission type is the value mod 7.
inline constexpr PreferenceKey DailyMissionNum{
    .name = "DailyMissionNum", .minValue = 0, .maxValue = 6, .outOfRange = OutOfRange::UseDefault};
// By DataMaster::RankGameType.
inline constexpr std::array<PreferenceKey, 5> RankRecords{{
    {.name = "RankRecordTurnScore"}, {.name = "RankRecordTurnLink"}, {.name = "RankRecordTimeScore"},
    {.name = "RankRecordTimeLink"}, {.name = "RankRecordCombo"},
}};
// -1 until a language is chosen; then a DataMaster::LanguageType.
inline constexpr PreferenceKey Language{.name = "Language", .intDefault = noLanguage, .minValue = noLanguage,
                                        .maxValue = lastLanguage, .outOfRange = OutOfRange::UseDefault};
inline constexpr PreferenceKey MusicOn{
    .name = "MusicOn", .intDefault = 1, .minValue = 0, .maxValue = 1, .outOfRange = OutOfRange::UseDefault};
inline constexpr PreferenceKey SEOn{
    .name = "SEOn", .intDefault = 1, .minValue = 0, .maxValue = 1, .outOfRange = OutOfRange::UseDefault};
// A pattern: StageStarName gives the key of one stage.
inline constexpr PreferenceKey StageStar{.name = "Stage_{0}_Star"};
inline constexpr PreferenceKey FailCount{.name = "FailCount"};
inline constexpr PreferenceKey TotalRescueStar{.name = "TotalRescueStar"};
inline constexpr PreferenceKey TutoRainbowCount{.name = "TutoRainbowCount"};
inline constexpr PreferenceKey DisplayRatio{
    .name = "DisplayRatio", .type = PreferenceType::Float, .floatDefault = 1.78f};
inline constexpr PreferenceKey Agreement{.name = "Agreement"};
inline constexpr PreferenceKey TitleAdCount{.name = "TitleAdCount"};
inline constexpr PreferenceKey LastSaveDay{.name = "LastSaveDay", .type = PreferenceType::Text};
inline constexpr PreferenceKey LastSaveTime{.name = "LastSaveTime", .type = PreferenceType::Text};
inline constexpr PreferenceKey ReviewCounter{.name = "ReviewCounter", .intDefault = 1};
inline constexpr PreferenceKey ReviewCheckTotal{.name = "ReviewCheckTotal"};
inline constexpr PreferenceKey EnablePush{.name = "EnablePush", .intDefault = -1};
inline constexpr PreferenceKey LoginLog{.name = "LoginLog"};
inline constexpr PreferenceKey RankModeFirstNoti{.name = "RankModeFirstNoti"};
inline constexpr PreferenceKey DailyRewardTime{.name = "DailyRewardTime"};
inline constexpr PreferenceKey DailyRewardNum{.name = "DailyRewardNum"};
inline constexpr PreferenceKey MovieShareCount{.name = "MovieShareCount"};
inline constexpr PreferenceKey AdTimerLeft{.name = "AdTimerLeft", .type = PreferenceType::Text};
inline constexpr PreferenceKey AdTimerTemp{.name = "AdTimerTemp", .type = PreferenceType::Text};
inline constexpr PreferenceKey AdRewardCount{.name = "AdRewardCount"};
inline constexpr PreferenceKey AdRewardDay{.name = "AdRewardDay", .intDefault = 19700101};
// The store's identities of the purchases granted lately, one a line, so that a purchase the
// store delivers again (after a restart, say) is not granted twice.
inline constexpr PreferenceKey GrantedPurchases{.name = "GrantedPurchases", .type = PreferenceType::Text};

// Every key above, the per-booster, per-package and per-mode ones each listed.
std::span<const PreferenceKey* const> All();

// The record key of one stage, "Stage_{stageNum}_Star".
std::string StageStarName(int stageNum);

// Days are stored as the number yyyymmdd of the local date, so a later day is a larger number.
int DateNumber(const platform::LocalDateTime& moment);

}  // namespace PreferenceKeys

// Reads an int key, its default when absent. A stored value of another type, or outside the
// key's range, is logged and replaced in the store (unsaved) by the value returned.
int ReadInt(platform::Preferences& prefs, const PreferenceKey& key);
std::string ReadText(const platform::Preferences& prefs, const PreferenceKey& key);

// Checks every stored value of a key of the table as ReadInt checks its own, whatever reads it
// later: one of another type is logged and replaced (unsaved) by the key's default, an int
// outside its key's range as ReadInt replaces it. Keys the table does not know are left as
// they are.
void CheckStoredPreferences(platform::Preferences& prefs);
