// The control interface's view of what the game sounds.

#include "scene/AudioSection.h"

#include <string>

#include "core/AudioManager.h"

std::optional<nlohmann::json> AudioSection(MainScene& mainScene) {
    auto* audio = mainScene.GetScene().Managers().Find<AudioManager>();
    if (audio == nullptr) return std::nullopt;
    const std::string_view music = audio->PlayingMusic();
    // An empty name means that no music plays and is written as null, so a reader need not treat
    // an empty string as a track.
    return nlohmann::json{{"music", music.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::string(music))},
                          {"effects", audio->TakeStartedEffects()}};
}
