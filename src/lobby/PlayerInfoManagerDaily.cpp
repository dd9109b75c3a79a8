// The player-data manager's daily mission: one task a local day from a cycle of seven, counted in
// stages and committed at their clears, paying its gold once when it is full.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"

namespace {

// Steps to reach by mission type: 0 clears stages, 1 to 6 set off one kind of bomb (BombS, line
// bombs, BombL, BombSX, BombM, BombXL).
constexpr std::array<int, PlayerInfoManager::dailyMissionTypeCount> dailyTargets{10, 25, 15, 15, 10, 10, 5};

// Stage 2's record unlocks the mission; stages 1 and 2 never count.
constexpr int unlockStage = 2;

// The paid view's coins come one after another.
constexpr float rewardCoinSeconds = 0.2f;

using lobby::Show;

}  // namespace

int PlayerInfoManager::Today() const { return PreferenceKeys::DateNumber(device.GetWallClock().Now()); }

int PlayerInfoManager::DailyMissionTarget(int type) {
    return dailyTargets[static_cast<std::size_t>(std::clamp(type, 0, dailyMissionTypeCount - 1))];
}

int PlayerInfoManager::GetDailyCountDone() const { return DailyMissionTarget(missionType); }

const std::string& PlayerInfoManager::DailyMissionPicture(const ResourceManager& r, int type) {
    // The bomb of each bomb mission, by its entry among the bomb pictures.
    constexpr std::array<int, dailyMissionTypeCount - 1> bombPictures{0, 2, 5, 1, 4, 6};
    if (type < 1 || type >= dailyMissionTypeCount) return r.dailyStarSprite;
    return r.bombSprites[bombPictures[static_cast<std::size_t>(type - 1)]];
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

void PlayerInfoManager::ShowDailyLock() {
    Show(objDailyFrame, false);
    Show(objDailyDoneFrame, false);
    Show(objDailyLockFrame, true);
    ShowDailyPopup();
}

void PlayerInfoManager::ShowDailyNormal() {
    Show(objDailyFrame, true);
    Show(objDailyLockFrame, false);
    Show(objDailyDoneFrame, false);
    // Every bomb mission has a tip on how that bomb is made.
    Show(objDailyTipButton, missionType != 0);
    if (textDailyCount != nullptr) textDailyCount->text = std::to_string(dailyCount) + " / " + std::to_string(GetDailyCountDone());
    for (std::size_t i = 0; i < objDailyMissions.size(); ++i) Show(objDailyMissions[i], static_cast<int>(i) == missionType);
    ShowDailyPopup();
}

void PlayerInfoManager::ShowDailyDone() {
    const int today = Today();
    // The day's gold is paid: no popup opens.
    if (dailyDatetime >= today) return;
    if (isGaming) ShowHeartUI();
    for (platform::Node* coin : objDailyRewardCoins) Show(coin, false);
    Show(objDailyFrame, false);
    Show(objDailyLockFrame, false);
    Show(objDailyDoneFrame, true);
    StoreGold(std::int64_t{gold} + dailyMissionGold);
    dailyDatetime = today;
    SetDailyCountDone();
    prefs.SetInt(PreferenceKeys::DailyDatetime.name, dailyDatetime);
    prefs.Save();
    RefreshDailyButtons();
    ShowDailyPopup();
    StartSequence(PlayDailyRewardStars(), "PlayDailyRewardStars");
}

platform::Sequence PlayerInfoManager::PlayDailyRewardStars() {
    for (platform::Node* coin : objDailyRewardCoins) {
        co_await platform::WaitSeconds{rewardCoinSeconds};
        Show(coin, true);
    }
}
