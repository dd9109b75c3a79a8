// The player-data manager's daily mission: one task a local day from a cycle of seven, counted in
// stages and committed at their clears, paying its gold once when it is full.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Preferences.h"

namespace {

// Steps to reach by mission type: 0 clears stages, 1 to 6 set off one kind of bomb (BombS, line
// bombs, BombL, BombSX, BombM, BombXL).
constexpr std::array<int, PlayerInfoManager::dailyMissionTypeCount> dailyTargets{10, 25, 15, 15, 10, 10, 5};

// Stage 2's record unlocks the mission; stages 1 and 2 never count.
constexpr int unlockStage = 2;

}  // namespace

int PlayerInfoManager::Today() const { return PreferenceKeys::DateNumber(device.GetWallClock().Now()); }

int PlayerInfoManager::GetDailyCountDone() const {
    return dailyTargets[static_cast<std::size_t>(std::clamp(missionType, 0, dailyMissionTypeCount - 1))];
}

bool PlayerInfoManager::IsFullDailyCount() const { return dailyCount >= GetDailyCountDone(); }

void PlayerInfoManager::RefreshDailyDateTime() {
    dailyDatetime = ReadInt(prefs, PreferenceKeys::DailyDatetime);
    const int last = ReadInt(prefs, PreferenceKeys::LoginDateTime);
    const int today = Today();
    // Only whether the day differs matters: a clock set back starts a day over as well.
    if (last == today) return;

    dailyCount = 0;
    dailyCountTemp = 0;
    prefs.SetInt(PreferenceKeys::DailyCount.name, 0);
    prefs.SetInt(PreferenceKeys::LoginDateTime.name, today);
    if (last != 0) {
        const int next = (ReadInt(prefs, PreferenceKeys::DailyMissionNum) + 1) % dailyMissionTypeCount;
        prefs.SetInt(PreferenceKeys::DailyMissionNum.name, next);
        missionType = next;
    }
    prefs.Save();
}

void PlayerInfoManager::RefreshDailyButtons() {
    const bool unpaid = dailyDatetime < Today();
    for (platform::Node* button : {objDailyMenuButton, objDailyGameButton}) {
        if (button != nullptr) button->SetActive(unpaid);
    }
}

void PlayerInfoManager::InitDailyCountTemp() { dailyCountTemp = 0; }

bool PlayerInfoManager::CountsForDailyMission(int type) const {
    return type == missionType && prefs.GetInt(PreferenceKeys::StageStarName(unlockStage), 0) != 0 &&
           stageNum > unlockStage;
}

void PlayerInfoManager::AddDailyCountTemp(int type) {
    if (CountsForDailyMission(type) && dailyCountTemp < std::numeric_limits<int>::max()) ++dailyCountTemp;
}

void PlayerInfoManager::ClearDailyCountTemp() {
    const int target = GetDailyCountDone();
    const std::int64_t sum = std::int64_t{dailyCount} + dailyCountTemp;
    // A mission that reached its target holds one more, paid or not.
    dailyCount = sum >= target ? target + 1 : static_cast<int>(sum);
    prefs.SetInt(PreferenceKeys::DailyCount.name, dailyCount);
    prefs.Save();
}

void PlayerInfoManager::SetDailyCountDone() { dailyCount = GetDailyCountDone() + 1; }

void PlayerInfoManager::AddDailyCount(int type) {
    if (!CountsForDailyMission(type) || dailyCount >= GetDailyCountDone()) return;
    ++dailyCount;
    prefs.SetInt(PreferenceKeys::DailyCount.name, dailyCount);
    prefs.Save();
}

void PlayerInfoManager::ShowDailyMission() {
    if (prefs.GetInt(PreferenceKeys::StageStarName(unlockStage), 0) == 0) {
        ShowDailyLock();
    } else if (IsFullDailyCount()) {
        ShowDailyDone();
    } else {
        ShowDailyNormal();
    }
}

// The daily popup opens here; its locked and running views come with the daily popups (issue 22).
void PlayerInfoManager::ShowDailyLock() { ShowDailyPopup(); }
void PlayerInfoManager::ShowDailyNormal() { ShowDailyPopup(); }

void PlayerInfoManager::ShowDailyDone() {
    const int today = Today();
    // The day's gold is paid: no popup opens.
    if (dailyDatetime >= today) return;
    StoreGold(std::int64_t{gold} + dailyMissionGold);
    dailyDatetime = today;
    SetDailyCountDone();
    prefs.SetInt(PreferenceKeys::DailyDatetime.name, dailyDatetime);
    prefs.Save();
    RefreshDailyButtons();
}
