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
    snapshot.language = player->LangType();
    // The switches are sound's; before it is in the scene they are read where it keeps them.
    if (const AudioManager* audio = scene.Managers().Find<AudioManager>()) {
        snapshot.musicOn = audio->IsMusicOn();
        snapshot.seOn = audio->IsSEOn();
    } else {
        snapshot.musicOn = ReadInt(scene.Prefs(), PreferenceKeys::MusicOn) == 1;
        snapshot.seOn = ReadInt(scene.Prefs(), PreferenceKeys::SEOn) == 1;
    }
    return snapshot;
}
