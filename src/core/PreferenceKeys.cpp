#include "core/PreferenceKeys.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"

namespace PreferenceKeys {

namespace {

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

std::string StageStarName(int stageNum) { return "Stage_" + std::to_string(stageNum) + "_Star"; }

int DateNumber(const platform::LocalDateTime& moment) { return moment.year * 10000 + moment.month * 100 + moment.day; }

}  // namespace PreferenceKeys

int ReadInt(platform::Preferences& prefs, const PreferenceKey& key) {
    const int stored = prefs.GetInt(key.name, key.intDefault);
    if (stored >= key.minValue && stored <= key.maxValue) return stored;

    const int value = key.outOfRange == OutOfRange::Clamp ? std::clamp(stored, key.minValue, key.maxValue)
                                                          : key.intDefault;
    platform::LogWarning("Preference \"" + std::string(key.name) + "\" holds " + std::to_string(stored) +
                         ", outside " + std::to_string(key.minValue) + " to " +
                         std::to_string(key.maxValue) + "; using " + std::to_string(value));
    prefs.SetInt(key.name, value);
    return value;
}

std::string ReadText(const platform::Preferences& prefs, const PreferenceKey& key) {
    return prefs.GetString(key.name, key.textDefault);
}
