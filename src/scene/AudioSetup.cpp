/*
 * Builds the scene's sound: the manager, the objects it plays through and its clips. BuildAudio
 * makes the sources and the two pools on one shared output, hands the manager pointers to them,
 * and only then fills the pools and starts it. The output is last given the clips in the order
 * they are likely to be needed. That list is read back from the manager, so the clips must be in
 * place before it is made.
 */
#include "scene/AudioSetup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// Sets up a pool but does not fill it: the caller starts it once count and obj are set, as both
// are here.
GameObjectPool& AddPlayerPool(platform::Node& parent, const std::string& name, const std::string& playerName,
                              std::int16_t count, const std::shared_ptr<platform::AudioOutput>& output) {
    auto& pool = parent.AddChild(name).AddComponent<GameObjectPool>();
    pool.count = count;
    // The factory outlives this call, so it holds its own copy of the name and a share of the
    // output; captured references would dangle by the time the pool builds a player.
    pool.obj = [output, playerName](platform::Node& poolObject) -> platform::Node& {
        platform::Node& player = poolObject.AddChild(playerName);
        player.AddComponent<platform::AudioSource>(output);
        return player;
    };
    return pool;
}

// Every clip, in the order the output should make them ready: the title's music first, as it
// plays at once, then the effects, which are short, then the longer music of the lobby and stage.
std::vector<platform::AudioClipRef> ClipsByFirstUse(const AudioManager& m) {
    // The warning clip sits on its source and not on the manager, so warningSource must already be
    // set and hold its clip when this runs.
    std::vector<platform::AudioClipRef> clips{m.introSound, m.buttonSE, m.warningSource->clip};
    clips.insert(clips.end(), m.bombSE.begin(), m.bombSE.end());
    clips.insert(clips.end(), m.comboSE.begin(), m.comboSE.end());
    clips.insert(clips.end(),
                 {m.blackJellySE,  m.iceShieldSE,  m.bombBornSE,    m.tumbitSE,         m.lineSE,       m.openStageSE,
                  m.openModeSE,    m.bossHitSE,    m.stageStartSE,  m.feverOverSE,      m.scoreUpSE,    m.rockSE,
                  m.levelUpSE,     m.linkBallSE,   m.seedSE,        m.tumbitBarSE,      m.redStarSE,    m.rankPopupSE,
                  m.rankBestMarkSE, m.bgmStageClear, m.timeUpSE,    m.readySE,          m.goSE,         m.bubbleSE,
                  m.batSE,         m.tumbitTimeSE, m.goodSE,        m.amagingSE,        m.perfectSE,    m.niceSE,
                  m.compleatedSE,  m.touchScreenSE, m.ufoGetScoreSE, m.ufoClearSE,      m.colorLightSE, m.getCoinSE,
                  m.getStarSE,     m.hammerSE,     m.reaperSE,      m.getGoldSE,        m.smashSE,      m.rankGradeUpSE,
                  m.fruitSE,       m.particleSE,   m.keyBoxSE,      m.attackBlockSE,    m.itemGetMissionSE,
                  m.giftBoxIn,     m.giftBoxOpen,  m.giftStarIn,    m.bombSBorn1SE,     m.bombSBorn2SE,
                  m.bombSFusionSE, m.bombMBorn1SE, m.bombMBorn2SE,  m.bombMFusionSE,    m.bombLBorn1SE,
                  m.bombLBorn2SE,  m.bombLFusionSE, m.clearBombSE,  m.dangleBreakSE,    m.bgmWin,       m.bgmRankWin,
                  m.bgmContinue,   m.bgmFail,      m.menuMusic,     m.mainMusic});
    return clips;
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

    // The pools are filled before Init, so the manager starts with its players already there.
    manager.audioPool->Start();
    manager.ballAudioPool->Start();
    manager.Init();
    // This has to follow LoadGameSounds and the warning clip above, because the list copies the
    // clip references as they stand at this moment.
    output->Prepare(ClipsByFirstUse(manager));
}
