#include "scene/AudioSetup.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/GameObjectPool.h"
#include "core/SoundSynth.h"
#include "platform/AudioSource.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Scene.h"
#include "scene/GameSounds.h"

namespace {

// Effects that may sound at once; the key-box hits have their own few.
constexpr std::int16_t audioPlayerCount = 16;
constexpr std::int16_t ballAudioPlayerCount = 4;

GameObjectPool& AddPlayerPool(platform::Node& parent, const std::string& name, const std::string& playerName,
                              std::int16_t count, const std::shared_ptr<platform::AudioOutput>& output) {
    auto& pool = parent.AddChild(name).AddComponent<GameObjectPool>();
    pool.count = count;
    pool.obj = [output, playerName](platform::Node& poolObject) -> platform::Node& {
        platform::Node& player = poolObject.AddChild(playerName);
        player.AddComponent<platform::AudioSource>(output);
        return player;
    };
    return pool;
}

}  // namespace

void BuildAudio(platform::Scene& scene, std::shared_ptr<platform::AudioOutput> output) {
    if (!output) output = std::make_shared<platform::RecordingAudioOutput>(scene.GetClock());

    auto& manager = scene.Managers().Add(std::make_unique<AudioManager>(scene.GetScheduler()));
    platform::Node& audio = scene.Root().AddChild("Audio");

    const SoundSynth synth;
    LoadGameSounds(synth, manager);

    manager.bgmSource = &audio.AddChild("BgmSource").AddComponent<platform::AudioSource>(output);
    manager.warningSource = &audio.AddChild("WarningSource").AddComponent<platform::AudioSource>(output);
    manager.warningSource->clip = MakeWarningSound(synth);
    manager.audioPool = &AddPlayerPool(audio, "AudioPool", "AudioPlayer", audioPlayerCount, output);
    manager.ballAudioPool = &AddPlayerPool(audio, "BallAudioPool", "BallAudioPlayer", ballAudioPlayerCount, output);

    manager.audioPool->Start();
    manager.ballAudioPool->Start();
    manager.Init();
}
