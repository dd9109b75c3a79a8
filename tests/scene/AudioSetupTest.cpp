/*
 * Builds the game's audio into an empty scene and checks the result through the AudioManager
 * instance. One test looks at the sources and the pools of players, one at the clips themselves,
 * and one at what is handed to the output to make ready in advance. The last two share a hand-kept
 * list of the manager's clips, against which names, sounds and the prepared set are compared.
 * BuildAudio has to run before the instance is asked for.
 */
#include "scene/AudioSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameObjectPool.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Scene.h"

namespace {

// An output that only keeps what it was asked to make ready.
class PreparingOutput final : public platform::AudioOutput {
public:
    // Hands out voices counting up from zero, so no two open voices share a number.
    Voice OpenVoice(std::string) override { return nextVoice++; }
    void CloseVoice(Voice) override {}
    void Play(Voice, const platform::AudioClipRef&, float, bool) override {}
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
    // Each call replaces the list, so a test sees the clips of the last call and not a sum of
    // several.
    void Prepare(std::vector<platform::AudioClipRef> clips) override { prepared = std::move(clips); }

    std::vector<platform::AudioClipRef> prepared;

private:
    Voice nextVoice = 0;
};

// Gathers the two clip arrays, then the single fields, then the warning clip, which is taken from
// its source. A clip added to the manager has to be added here as well: left out, it escapes the
// name and sound checks, and the comparison with the prepared clips fails once the setup prepares
// it.
std::vector<platform::AudioClipRef> EveryClip(const AudioManager& m) {
    std::vector<platform::AudioClipRef> clips(m.bombSE.begin(), m.bombSE.end());
    clips.insert(clips.end(), m.comboSE.begin(), m.comboSE.end());
    clips.insert(clips.end(),
                 {
                     m.blackJellySE,  m.iceShieldSE,      m.bombBornSE,    m.tumbitSE,      m.lineSE,
                     m.openStageSE,   m.openModeSE,       m.buttonSE,      m.bossHitSE,     m.stageStartSE,
                     m.feverOverSE,   m.scoreUpSE,        m.rockSE,        m.levelUpSE,     m.linkBallSE,
                     m.seedSE,        m.tumbitBarSE,      m.redStarSE,     m.rankPopupSE,   m.rankBestMarkSE,
                     m.bgmStageClear, m.timeUpSE,         m.readySE,       m.goSE,          m.bubbleSE,
                     m.batSE,         m.bgmWin,           m.bgmRankWin,    m.bgmContinue,   m.bgmFail,
                     m.tumbitTimeSE,  m.goodSE,           m.amagingSE,     m.perfectSE,     m.niceSE,
                     m.compleatedSE,  m.touchScreenSE,    m.ufoGetScoreSE, m.ufoClearSE,    m.colorLightSE,
                     m.getCoinSE,     m.getStarSE,        m.hammerSE,      m.reaperSE,      m.getGoldSE,
                     m.smashSE,       m.rankGradeUpSE,    m.fruitSE,       m.particleSE,    m.keyBoxSE,
                     m.attackBlockSE, m.itemGetMissionSE, m.giftBoxIn,     m.giftBoxOpen,   m.giftStarIn,
                     m.bombSBorn1SE,  m.bombSBorn2SE,     m.bombSFusionSE, m.bombMBorn1SE,  m.bombMBorn2SE,
                     m.bombMFusionSE, m.bombLBorn1SE,     m.bombLBorn2SE,  m.bombLFusionSE, m.clearBombSE,
                     m.dangleBreakSE, m.introSound,       m.mainMusic,     m.menuMusic,     m.warningSource->clip,
                 });
    return clips;
}

TEST(AudioSetupTest, BuildsTheSoundObjectsAndStartsTheManager) {
    platform::Scene scene;
    BuildAudio(scene);
    AudioManager* audio = AudioManager::GetInstance();
    ASSERT_NE(audio, nullptr);

    EXPECT_EQ(audio->bgmSource, scene.Root().Find("Audio/BgmSource")->GetComponent<platform::AudioSource>());
    EXPECT_EQ(audio->warningSource, scene.Root().Find("Audio/WarningSource")->GetComponent<platform::AudioSource>());
    // No output was passed to BuildAudio, so it must have chosen the recording one itself. The
    // cast on a pointer gives null for any other kind.
    EXPECT_NE(dynamic_cast<platform::RecordingAudioOutput*>(&audio->bgmSource->Output()), nullptr);
    for (GameObjectPool* pool : {audio->audioPool, audio->ballAudioPool}) {
        ASSERT_NE(pool, nullptr);
        EXPECT_GT(pool->count, 0);
        // At the start every player of a pool is on its stack, with none lent out, and each is
        // inactive until it is taken.
        ASSERT_EQ(pool->stackPool.size(), static_cast<std::size_t>(pool->count));
        for (const platform::Node* playerObject : pool->stackPool) {
            EXPECT_FALSE(playerObject->ActiveSelf());
            EXPECT_NE(playerObject->GetComponent<platform::AudioSource>(), nullptr);
        }
    }
    EXPECT_TRUE(audio->IsMusicOn());
    EXPECT_TRUE(audio->IsSEOn());
}

TEST(AudioSetupTest, EveryClipIsMadeNamedAfterItsFieldAndSoundsItsOwn) {
    platform::Scene scene;
    BuildAudio(scene);
    const AudioManager& audio = *AudioManager::GetInstance();
    EXPECT_EQ(audio.bombSE.size(), 7u);
    EXPECT_EQ(audio.comboSE.size(), 15u);

    // Sets drop duplicates, so a set as large as the clip list proves that all the names, or all
    // the sounds, differ. Two fields sharing one clip would fail both counts.
    std::set<std::string> names;
    std::set<std::vector<std::int16_t>> sounds;
    const auto clips = EveryClip(audio);
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.02) << clip->Name();
        // Finds the sample furthest from zero on either side. The parameters are ints because the
        // size of -32768 does not fit in 16 bits.
        const auto loudest = std::max_element(clip->Samples().begin(), clip->Samples().end(),
                                              [](int a, int b) { return std::abs(a) < std::abs(b); });
        // A peak at full scale counts as clipping, so the loudest sample allowed is 32766 either
        // way.
        EXPECT_LT(std::abs(int{*loudest}), 32767) << clip->Name() << " clips";
        names.insert(clip->Name());
        sounds.insert(clip->Samples());
    }
    EXPECT_EQ(names.size(), clips.size());
    EXPECT_EQ(sounds.size(), clips.size());
    // Clips in an array are numbered from zero, so the last of the fifteen is named with 14.
    EXPECT_EQ(audio.comboSE[14]->Name(), "comboSE14");
    EXPECT_EQ(audio.bombSBorn2SE->Name(), "bombSBorn2SE");

    // Loops of several bars, not a short cell repeated.
    for (const auto& tune : {audio.introSound, audio.mainMusic, audio.menuMusic})
        EXPECT_GT(tune->Length(), 6.0) << tune->Name();
}

TEST(AudioSetupTest, EveryClipIsHandedToTheOutputToMakeReadyTheTitlesMusicFirst) {
    platform::Scene scene;
    // The test keeps its own share of the output, so it can read the list after BuildAudio has
    // taken the other.
    auto output = std::make_shared<PreparingOutput>();
    BuildAudio(scene, output);
    const AudioManager& audio = *AudioManager::GetInstance();

    ASSERT_FALSE(output->prepared.empty());
    EXPECT_EQ(output->prepared.front(), audio.introSound);
    const auto every = EveryClip(audio);
    // As sets, the two are compared without regard to order, and equality means that nothing is
    // missing and nothing is extra. The size check below works on the list itself and catches a
    // clip handed over twice.
    const std::set<platform::AudioClipRef> wanted(every.begin(), every.end());
    const std::set<platform::AudioClipRef> prepared(output->prepared.begin(), output->prepared.end());
    EXPECT_EQ(prepared, wanted);
    EXPECT_EQ(output->prepared.size(), wanted.size()) << "each once";
}

}  // namespace
