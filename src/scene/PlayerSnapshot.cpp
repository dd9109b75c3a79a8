/*
 * Copies the player's current state into a plain PlayerSnapshot value, which keeps no link to the
 * managers it came from. Most fields come from PlayerInfoManager; three login and reward numbers
 * are read straight from the preferences, and the sound switches come from AudioManager or,
 * failing that, from the preferences too.
 */
#include "scene/PlayerSnapshot.h"

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "platform/Scene.h"

std::optional<PlayerSnapshot> TakePlayerSnapshot(platform::Scene& scene) {
    const PlayerInfoManager* player = scene.Managers().Find<PlayerInfoManager>();
    if (player == nullptr) return std::nullopt;

    PlayerSnapshot snapshot;
    snapshot.gold = player->Gold();
    snapshot.items = {player->Item1Count(), player->Item2Count(), player->Item3Count(), player->Item4Count(),
                      player->Item5Count()};
    snapshot.starReward = player->StarRewardCount();
    snapshot.starRewardNum = player->StarRewardCountNum();
    snapshot.starRewardGoal = player->GetStarRewardGoal();
    snapshot.packages = player->isPurchasedPackages;
    snapshot.removeAds = player->IsRemovedAds();
    // The index doubles as the RankGameType, so the array's size sets how many rank modes are
    // read.
    for (std::size_t i = 0; i < snapshot.rankRecords.size(); ++i) {
        snapshot.rankRecords[i] = player->RankRecord(static_cast<DataMaster::RankGameType>(i));
    }
    snapshot.readyItems = player->IsReadyItems();
    // Turns a row of owned flags into a list of numbers: true at places 0 and 3 gives cards {0,
    // 3}. The sets below are gathered the same way.
    for (std::size_t i = 0; i < player->hasCollect.size(); ++i) {
        if (player->hasCollect[i]) snapshot.cards.push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < player->hasCollectSet.size(); ++i) {
        if (player->hasCollectSet[i]) snapshot.sets.push_back(static_cast<int>(i));
    }
    const platform::Preferences& prefs = scene.Prefs();
    // The last three values are read by key name, with 0 standing for a key that was never stored.
    snapshot.daily = {
        .today = player->Today(),
        .missionType = player->GetMissionType(),
        .dailyCount = player->GetDailyCount(),
        .dailyCountDone = player->GetDailyCountDone(),
        .dailyCountTemp = player->dailyCountTemp,
        .dailyDatetime = player->dailyDatetime,
        .loginDateTime = prefs.GetInt(PreferenceKeys::LoginDateTime.name, 0),
        .dailyRewardNum = prefs.GetInt(PreferenceKeys::DailyRewardNum.name, 0),
        .dailyRewardTime = prefs.GetInt(PreferenceKeys::DailyRewardTime.name, 0),
    };
    snapshot.language = player->LangType();
    // The switches are sound's; before it is in the scene they are read where it keeps them.
    if (const AudioManager* audio = scene.Managers().Find<AudioManager>()) {
        snapshot.musicOn = audio->IsMusicOn();
        snapshot.seOn = audio->IsSEOn();
    } else {
        // Only a stored 1 counts as on; another number reads as off.
        snapshot.musicOn = ReadInt(scene.Prefs(), PreferenceKeys::MusicOn) == 1;
        snapshot.seOn = ReadInt(scene.Prefs(), PreferenceKeys::SEOn) == 1;
    }
    return snapshot;
}
