/*
 * Plays the game's sounds into a recording and checks which clip sounded, on which source, at what
 * volume and when it stopped. Build makes a scene with the sound objects and the stored switches,
 * and the tests then call the manager it returns and read the recorded events. Time passes by
 * stepping frames, which is also what brings pooled players back, so longer tests step between
 * batches of effects. Events pile up until ClearEvents, and a test that counts or reads them
 * clears what its set-up produced.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameObjectPool.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"
#include "scene/AudioSetup.h"

namespace {

using platform::AudioEvent;
using Bomb = DataMaster::BombType;
using Stored = std::vector<std::pair<std::string, int>>;

// The scene's sound objects, by the name the recording gives their voices.
constexpr const char* music = "BgmSource";
constexpr const char* warning = "WarningSource";
constexpr const char* player = "AudioPlayer";
constexpr const char* ballPlayer = "BallAudioPlayer";

// Holds the scene and its recording, both empty until Build is called. Building again replaces
// both, so a manager reference from an earlier Build must not be used afterwards.
class AudioManagerTest : public ::testing::Test {
protected:
    // The game's sound objects in a scene of their own, with the switches stored as given, sounding
    // into a recording.
    AudioManager& Build(const Stored& stored = {}, std::unique_ptr<platform::Preferences> prefs = nullptr) {
        // The old scene is dropped first. With the assignment below alone, the new scene would be
        // constructed while the old one still stood.
        scene.reset();
        if (!prefs) prefs = std::make_unique<platform::Preferences>();
        // The switches have to be written here, because the next line moves the preferences into
        // the scene and leaves this pointer empty.
        for (const auto& [key, value] : stored) prefs->SetInt(key, value);
        scene = std::make_unique<platform::Scene>(std::move(prefs));
        output = std::make_shared<platform::RecordingAudioOutput>(scene->GetClock());
        BuildAudio(*scene, output);
        return *AudioManager::GetInstance();
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) scene->AdvanceFrame();
    }
    void StepSeconds(int seconds) { StepFrames(seconds * platform::framesPerSecond); }

    // Returns a copy of the last play since the events were cleared, so it stays valid after the
    // recording moves on.
    std::optional<AudioEvent> LastPlay() const {
        const auto plays = output->Plays();
        if (plays.empty()) return std::nullopt;
        return plays.back();
    }
    // Empty (and -1) when nothing has played.
    std::string LastClip() const { return LastPlay() ? LastPlay()->clip : std::string(); }
    // No real volume is negative, so -1 cannot be mistaken for a sound played at zero.
    float LastVolume() const { return LastPlay() ? LastPlay()->volume : -1.0f; }
    std::vector<std::string> ClipsPlayed() const {
        std::vector<std::string> clips;
        for (const AudioEvent& event : output->Plays()) clips.push_back(event.clip);
        return clips;
    }
    // Counts the players lying ready in the pool; those still held by a sound are not in the
    // stack.
    std::size_t Waiting(const GameObjectPool* pool) const { return pool->stackPool.size(); }

    std::unique_ptr<platform::Scene> scene;
    std::shared_ptr<platform::RecordingAudioOutput> output;
};

// What scales an effect: the effect switch, the music switch, or both (a one-shot on the music
// source follows the switch it is played with and the source's own volume, which is the music's).
enum class Scale { SE, Music, MusicTimesSE, MusicTimesMusic };

// What one call should leave in the recording. The method name serves only the failure messages,
// and where is the name of the source that must sound.
struct Effect {
    const char* method;
    std::function<void(AudioManager&)> play;
    const char* clip;
    const char* where;
    Scale scale;
    bool loop = false;
};

// Builds the table in two parts: first the effects with a source, a volume rule, a loop or an
// argument of their own, then the plain one-shots, which differ only in method and clip and share
// the player pool.
std::vector<Effect> EveryEffect() {
    using M = AudioManager;
    // The method pointer is captured by value, so a row still works after the list it was read
    // from is gone.
    const auto pooled = [](const char* method, void (M::*play)(), const char* clip) {
        return Effect{method, [play](M& m) { (m.*play)(); }, clip, player, Scale::SE};
    };
    std::vector<Effect> effects{
        {"PlayTitleBgm", &M::PlayTitleBgm, "introSound", music, Scale::Music, true},
        {"PlayMainMenuBgm", &M::PlayMainMenuBgm, "mainMusic", music, Scale::Music, true},
        {"PlayMainGameBgm", &M::PlayMainGameBgm, "menuMusic", music, Scale::Music, true},
        {"PlayWinBgm", &M::PlayWinBgm, "bgmWin", music, Scale::MusicTimesMusic},
        {"PlayRankWinBgm", &M::PlayRankWinBgm, "bgmRankWin", music, Scale::MusicTimesMusic},
        {"PlayContinueBgm", &M::PlayContinueBgm, "bgmContinue", music, Scale::MusicTimesMusic},
        {"PlayFailBgm", &M::PlayFailBgm, "bgmFail", music, Scale::MusicTimesMusic},
        {"PlayClearSE", &M::PlayClearSE, "bgmStageClear", music, Scale::MusicTimesSE},
        {"PlayLinkBallSE", &M::PlayLinkBallSE, "linkBallSE", music, Scale::MusicTimesSE},
        {"PlayOpenStageSE", &M::PlayOpenStageSE, "openStageSE", music, Scale::MusicTimesSE},
        {"PlayOpenModeSE", &M::PlayOpenModeSE, "openModeSE", music, Scale::MusicTimesSE},
        {"PlayWarningSE", &M::PlayWarningSE, "warningSE", warning, Scale::SE},
        {"PlayKeyBoxSE", &M::PlayKeyBoxSE, "keyBoxSE", ballPlayer, Scale::SE},
        {"PlayBombSE(6)", [](M& m) { m.PlayBombSE(6); }, "bombSE6", player, Scale::SE},
        {"PlayComboSE(3)", [](M& m) { m.PlayComboSE(3); }, "comboSE3", player, Scale::SE},
        {"PlayBombFusionSE(BombM)", [](M& m) { m.PlayBombFusionSE(Bomb::BombM); }, "bombMFusionSE", player, Scale::SE},
        {"PlaySEOnce", [](M& m) { m.StartSequence(m.PlaySEOnce(m.getGoldSE, false)); }, "getGoldSE", player, Scale::SE},
    };
    // Some clips serve two methods, such as lineSE for PlayBallSE and PlayLineSE, so the clip name
    // alone does not tell which of them was called.
    const std::vector<std::tuple<const char*, void (M::*)(), const char*>> oneShots{
        {"PlayBombBornSE", &M::PlayBombBornSE, "itemGetMissionSE"},
        {"PlayItemGetMissionSE", &M::PlayItemGetMissionSE, "itemGetMissionSE"},
        {"PlayClearBombSE", &M::PlayClearBombSE, "clearBombSE"},
        {"PlayBallSE", &M::PlayBallSE, "lineSE"},
        {"PlayLevelUpSE", &M::PlayLevelUpSE, "levelUpSE"},
        {"PlayRockSE", &M::PlayRockSE, "rockSE"},
        {"PlayBatSE", &M::PlayBatSE, "batSE"},
        {"PlayAttackBlockSE", &M::PlayAttackBlockSE, "attackBlockSE"},
        {"PlaySeedSE", &M::PlaySeedSE, "seedSE"},
        {"PlayBlackJellySE", &M::PlayBlackJellySE, "blackJellySE"},
        {"PlayIceShiledSE", &M::PlayIceShiledSE, "iceShieldSE"},
        {"PlayBossHitSE", &M::PlayBossHitSE, "bossHitSE"},
        {"PlayReaperSE", &M::PlayReaperSE, "reaperSE"},
        {"PlayUfoGetScoreSE", &M::PlayUfoGetScoreSE, "ufoGetScoreSE"},
        {"PlayColorLightSE", &M::PlayColorLightSE, "colorLightSE"},
        {"PlayHammerSE", &M::PlayHammerSE, "hammerSE"},
        {"PlayGradeUpSE", &M::PlayGradeUpSE, "rankGradeUpSE"},
        {"PlayFeverOverSE", &M::PlayFeverOverSE, "feverOverSE"},
        {"PlayTimeUpSE", &M::PlayTimeUpSE, "timeUpSE"},
        {"PlayStageStartSE", &M::PlayStageStartSE, "stageStartSE"},
        {"PlayReadySE", &M::PlayReadySE, "readySE"},
        {"PlayGoSE", &M::PlayGoSE, "goSE"},
        {"PlayTumbitBarSE", &M::PlayTumbitBarSE, "tumbitBarSE"},
        {"PlayGiftStarInSE", &M::PlayGiftStarInSE, "giftStarIn"},
        {"PlayGiftBoxInSE", &M::PlayGiftBoxInSE, "giftBoxIn"},
        {"PlayGiftBoxOpenSE", &M::PlayGiftBoxOpenSE, "giftBoxOpen"},
        {"PlayRankPopupOpenSE", &M::PlayRankPopupOpenSE, "rankPopupSE"},
        {"PlayDangleBreakSE", &M::PlayDangleBreakSE, "dangleBreakSE"},
        {"PlayGetGoldSE", &M::PlayGetGoldSE, "getGoldSE"},
        {"PlayRankBestMarkSE", &M::PlayRankBestMarkSE, "rankBestMarkSE"},
        {"PlayTumbitTimeSE", &M::PlayTumbitTimeSE, "tumbitTimeSE"},
        {"PlayRedStarSE", &M::PlayRedStarSE, "redStarSE"},
        {"PlayTumbitSE", &M::PlayTumbitSE, "tumbitSE"},
        {"PlayLineSE", &M::PlayLineSE, "lineSE"},
        {"PlayButtonSE", &M::PlayButtonSE, "buttonSE"},
        {"PlayBubbleSE", &M::PlayBubbleSE, "bubbleSE"},
        {"PlayScoreUpSE", &M::PlayScoreUpSE, "scoreUpSE"},
        {"PlayParticleSE", &M::PlayParticleSE, "particleSE"},
        {"PlayGoodSE", &M::PlayGoodSE, "goodSE"},
        {"PlayAmagingSE", &M::PlayAmagingSE, "amagingSE"},
        {"PlayPerfectSE", &M::PlayPerfectSE, "perfectSE"},
        {"PlayNiceSE", &M::PlayNiceSE, "niceSE"},
        {"PlayTouchScreenSE", &M::PlayTouchScreenSE, "touchScreenSE"},
        {"PlayUfoClearSE", &M::PlayUfoClearSE, "ufoClearSE"},
        {"PlayGetCoinSE", &M::PlayGetCoinSE, "getCoinSE"},
        {"PlayGetStarSE", &M::PlayGetStarSE, "getStarSE"},
        {"PlayCompleatedSE", &M::PlayCompleatedSE, "compleatedSE"},
        {"PlaySmashSE", &M::PlaySmashSE, "smashSE"},
    };
    for (const auto& [method, play, clip] : oneShots) effects.push_back(pooled(method, play, clip));
    return effects;
}

TEST_F(AudioManagerTest, EveryEffectPlaysItsClipWhereItBelongsAtTheVolumesProduct) {
    // All four settings of the two switches are run. With both on, each product is 1 and the
    // scales could not be told apart.
    for (const auto& [musicOn, seOn] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        AudioManager& audio = Build({{"MusicOn", musicOn}, {"SEOn", seOn}});
        const auto m = static_cast<float>(musicOn);
        const auto se = static_cast<float>(seOn);
        for (const Effect& effect : EveryEffect()) {
            // Clears the earlier plays, so an effect that stays silent fails the check below and
            // does not pass on the previous one's event.
            output->ClearEvents();
            effect.play(audio);
            const auto played = LastPlay();
            // A switched-off effect must still be played, at volume zero. A missing event is an
            // error whatever the switches say.
            ASSERT_TRUE(played.has_value()) << effect.method;
            EXPECT_EQ(played->clip, effect.clip) << effect.method;
            EXPECT_EQ(played->source, effect.where) << effect.method;
            EXPECT_EQ(played->loop, effect.loop) << effect.method;
            // With music on and effects off, a rock sound is expected at 0, the title music at 1,
            // the clear sound at 1 * 0 = 0 and the win jingle at 1 * 1 = 1.
            const float expected = effect.scale == Scale::SE             ? se
                                   : effect.scale == Scale::Music        ? m
                                   : effect.scale == Scale::MusicTimesSE ? m * se
                                                                         : m * m;
            EXPECT_FLOAT_EQ(played->volume, expected) << effect.method << " music " << musicOn << " se " << seOn;
            // Three seconds give the pooled players time to come back. Without the pause the long
            // table could run the pool dry, and later effects would be dropped.
            StepSeconds(3);
        }
    }
}

// Checks the hold time to the frame: with a hold of 60, the player is still out after 59 frames
// and back after the 60th. The fever sound keeps its player three times as long.
TEST_F(AudioManagerTest, PooledEffectsGiveTheirPlayerBackAfterTheirHoldTime) {
    struct Case {
        const char* method;
        void (AudioManager::*play)();
        int holdFrames;
        bool ballPool;
    };
    AudioManager& audio = Build();
    for (const Case& c : {Case{"PlayRockSE", &AudioManager::PlayRockSE, 60, false},
                          Case{"PlayFeverOverSE", &AudioManager::PlayFeverOverSE, 180, false},
                          Case{"PlayKeyBoxSE", &AudioManager::PlayKeyBoxSE, 60, true}}) {
        // The key box sound has a pool of its own, so the count must be taken from the pool this
        // effect draws on.
        GameObjectPool* pool = c.ballPool ? audio.ballAudioPool : audio.audioPool;
        const std::size_t full = Waiting(pool);
        (audio.*c.play)();
        EXPECT_EQ(Waiting(pool), full - 1) << c.method;
        StepFrames(c.holdFrames - 1);
        EXPECT_EQ(Waiting(pool), full - 1) << c.method;
        StepFrames(1);
        EXPECT_EQ(Waiting(pool), full) << c.method;
        // The player just returned lies on top of the stack, and it must have been switched off on
        // its way back.
        EXPECT_FALSE(pool->stackPool.back()->ActiveSelf()) << c.method;
    }
}

// A sound that finds no player is dropped, not queued, and the pool serves again once its players
// return.
TEST_F(AudioManagerTest, EffectsBeyondThePoolAreDroppedUntilPlayersComeBack) {
    AudioManager& audio = Build();
    const std::size_t players = Waiting(audio.audioPool);
    // Twelve more calls than there are players, all within one frame, so no player can return in
    // between and exactly the surplus is lost.
    for (std::size_t i = 0; i < players + 12; ++i) audio.PlayRockSE();
    EXPECT_EQ(output->Plays().size(), players);
    EXPECT_EQ(Waiting(audio.audioPool), 0u);

    // The key box sound must still play while the shared pool is empty, because it takes its
    // player from the other pool.
    audio.PlayKeyBoxSE();
    EXPECT_EQ(LastClip(), "keyBoxSE");

    // One second covers the rock sound's hold of 60 frames, so all the players are back together.
    StepSeconds(1);
    EXPECT_EQ(Waiting(audio.audioPool), players);
    output->ClearEvents();
    audio.PlayRockSE();
    EXPECT_EQ(output->Plays().size(), 1u);
}

TEST_F(AudioManagerTest, AnEmptyPoolPlaysNothingAndSaysNothing) {
    AudioManager& audio = Build();
    // Holds the popped players and never gives them back, so the pool stays empty while time
    // passes below.
    std::vector<platform::Node*> held;
    while (platform::Node* taken = audio.audioPool->Pop()) held.push_back(taken);

    // The capture starts after the draining, so any line in it would come from the effects.
    // Running out of players is a normal state and must stay quiet, unlike a missing pool, which
    // is logged.
    platform::LogCapture log;
    audio.PlayRockSE();
    audio.PlayGradeUpSE();
    audio.PlayComboSE(2);
    // The wait shows that the dropped sounds do not turn up later either.
    StepSeconds(3);
    EXPECT_TRUE(output->Plays().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// Numbers outside the array take the nearest end: -3 plays clip 0, and both 15 and 40 play clip
// 14, the last of fifteen.
TEST_F(AudioManagerTest, ComboSoundsAreClampedToTheirArray) {
    AudioManager& audio = Build();
    for (const auto& [num, clip] :
         {std::pair{-3, "comboSE0"}, std::pair{0, "comboSE0"}, std::pair{1, "comboSE1"}, std::pair{14, "comboSE14"},
          std::pair{15, "comboSE14"}, std::pair{40, "comboSE14"}}) {
        audio.PlayComboSE(num);
        EXPECT_EQ(LastClip(), clip) << num;
    }

    // The limit must follow the array's current size. With four clips left, 9 plays index 3, and
    // with none left nothing may play, since there is no end to clamp to.
    audio.comboSE.resize(4);
    audio.PlayComboSE(9);
    EXPECT_EQ(LastClip(), "comboSE3");
    audio.comboSE.clear();
    output->ClearEvents();
    audio.PlayComboSE(2);
    EXPECT_TRUE(output->Plays().empty());
}

// Blast sounds are not clamped as the combo sounds are. Kinds 0 to 6 have a clip, and a number on
// either side of that range plays nothing.
TEST_F(AudioManagerTest, BlastSoundsPlayOnlyForKindsInTheArray) {
    AudioManager& audio = Build();
    for (int kind = 0; kind < 7; ++kind) {
        audio.PlayBombSE(kind);
        EXPECT_EQ(LastClip(), "bombSE" + std::to_string(kind));
    }
    // Lets the players of the first loop come back, so the silence checked next is not simply an
    // empty pool.
    StepSeconds(1);
    output->ClearEvents();
    for (int kind : {7, 8, 100, -1, -7}) audio.PlayBombSE(kind);
    EXPECT_TRUE(output->Plays().empty());
}

// The kinds made at a bomb's birth have two clips to choose from, while the fusion kinds have one.
// Horizontal and vertical medium bombs share the same pair.
TEST_F(AudioManagerTest, BombBirthAndFusionSoundsFollowTheBombKind) {
    AudioManager& audio = Build();
    struct Case {
        Bomb type;
        std::set<std::string> clips;
    };
    const std::vector<Case> cases{
        {Bomb::BombS, {"bombSBorn1SE", "bombSBorn2SE"}},
        {Bomb::BombMHor, {"bombMBorn1SE", "bombMBorn2SE"}},
        {Bomb::BombMVer, {"bombMBorn1SE", "bombMBorn2SE"}},
        {Bomb::BombL, {"bombLBorn1SE", "bombLBorn2SE"}},
        {Bomb::BombSX, {"bombSFusionSE"}},
        {Bomb::BombM, {"bombMFusionSE"}},
        {Bomb::BombXL, {"bombLFusionSE"}},
    };
    for (const Case& c : cases) {
        output->ClearEvents();
        // Twelve plays give both clips of a pair the chance to come up. The set folds repeats
        // together, so a clip that never played, or one from another kind, makes the comparison
        // fail.
        for (int i = 0; i < 12; ++i) audio.PlayBombFusionSE(c.type);
        const auto played = ClipsPlayed();
        EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), c.clips) << static_cast<int>(c.type);
        // Twelve players are out after a row, so they get a second to return before the next kind
        // needs them.
        StepSeconds(1);
    }

    output->ClearEvents();
    // End and -1 lie just beyond the two edges of the bomb kinds, and neither may play a clip.
    audio.PlayBombFusionSE(Bomb::End);
    audio.PlayBombFusionSE(static_cast<Bomb>(-1));
    EXPECT_TRUE(output->Plays().empty());
}

// Starting any music or jingle first silences all that sounds on the music and warning sources,
// and then exactly one new sound begins. StopBgm does the first half alone.
TEST_F(AudioManagerTest, MusicAndJinglesStopTheWarningAndWhatPlayedBefore) {
    struct Case {
        const char* method;
        void (AudioManager::*play)();
        bool musicSounds;
    };
    AudioManager& audio = Build();
    for (const Case& c :
         {Case{"PlayTitleBgm", &AudioManager::PlayTitleBgm, true},
          Case{"PlayMainMenuBgm", &AudioManager::PlayMainMenuBgm, true},
          Case{"PlayMainGameBgm", &AudioManager::PlayMainGameBgm, true},
          Case{"PlayWinBgm", &AudioManager::PlayWinBgm, true},
          Case{"PlayRankWinBgm", &AudioManager::PlayRankWinBgm, true},
          Case{"PlayContinueBgm", &AudioManager::PlayContinueBgm, true},
          Case{"PlayFailBgm", &AudioManager::PlayFailBgm, true}, Case{"StopBgm", &AudioManager::StopBgm, false}}) {
        // Sets up three sounds for the method to stop: the loop and a one-shot on the music
        // source, and the warning on its own. Starting the title music here also stops what the
        // previous case left, so the events are cleared after this set-up.
        audio.PlayTitleBgm();
        audio.PlayClearSE();
        audio.PlayWarningSE();
        ASSERT_TRUE(audio.warningSource->IsPlaying());
        output->ClearEvents();

        (audio.*c.play)();
        EXPECT_FALSE(audio.warningSource->IsPlaying()) << c.method;
        // After a jingle the source is busy with the jingle itself, so this alone does not prove
        // that the old loop ended; the count of stops below does.
        EXPECT_EQ(audio.bgmSource->IsPlaying(), c.musicSounds) << c.method;
        const auto plays = output->Plays();
        EXPECT_EQ(plays.size(), c.musicSounds ? 1u : 0u) << c.method;
        // Each voice is recorded on its own, so the loop and the one-shot give two stops although
        // they share a source. The warning makes the third.
        std::size_t stops = 0;
        for (const AudioEvent& event : output->Events()) {
            if (event.kind == AudioEvent::Kind::Stop) ++stops;
        }
        EXPECT_EQ(stops, 3u) << c.method << ": the loop, the clear sound and the warning";
    }
}

// The clear and link sounds share the music source but must sound over the loop. No stop may be
// recorded from the start of the music to the end of the second that follows.
TEST_F(AudioManagerTest, OneShotsOnTheMusicSourceKeepTheMusicPlaying) {
    AudioManager& audio = Build();
    audio.PlayMainGameBgm();
    audio.PlayClearSE();
    audio.PlayLinkBallSE();
    StepSeconds(1);
    EXPECT_TRUE(audio.bgmSource->IsPlaying());
    for (const AudioEvent& event : output->Events()) EXPECT_NE(event.kind, AudioEvent::Kind::Stop);
}

// A missing value and a 1 both mean on, and 0 means off. Other numbers such as 5 or -2 also read
// as on, but leave a log line that names the preference.
TEST_F(AudioManagerTest, TheSwitchesStartFromTheStoredValuesAndOddValuesReadAsOn) {
    struct Case {
        Stored stored;
        bool musicOn;
        bool seOn;
        bool logged;
    };
    for (const Case& c : {Case{{}, true, true, false}, Case{{{"MusicOn", 0}, {"SEOn", 0}}, false, false, false},
                          Case{{{"MusicOn", 1}, {"SEOn", 0}}, true, false, false},
                          Case{{{"MusicOn", 5}, {"SEOn", 0}}, true, false, true},
                          Case{{{"MusicOn", 0}, {"SEOn", -2}}, false, true, true}}) {
        // The capture has to be open before Build, because the stored switches are read, and odd
        // values reported, while the manager is being set up.
        platform::LogCapture log;
        AudioManager& audio = Build(c.stored);
        EXPECT_EQ(audio.IsMusicOn(), c.musicOn);
        EXPECT_EQ(audio.volumeMusic, c.musicOn ? 1 : 0);
        EXPECT_FLOAT_EQ(audio.bgmSource->Volume(), c.musicOn ? 1.0f : 0.0f);
        EXPECT_EQ(audio.IsSEOn(), c.seOn);
        EXPECT_EQ(audio.volumeSE, c.seOn ? 1 : 0);
        // The log is searched for both names, so a row with no odd value must be free of a message
        // about either switch.
        EXPECT_EQ(log.Contains("Preference \"MusicOn\"") || log.Contains("Preference \"SEOn\""), c.logged);
    }
}

// The switch acts on the music already running: the loop changes its volume without starting
// again, and the new setting is on disk at once.
TEST_F(AudioManagerTest, TheMusicSwitchSilencesAndRestoresTheMusicAtOnceAndIsSaved) {
    platform::fixtures::TempDirectory directory;
    AudioManager& audio = Build({{"MusicOn", 0}}, std::make_unique<platform::Preferences>(directory.Path()));
    // Music that starts while the switch is off still plays, at volume zero. That is why switching
    // it on can bring it back without a new play.
    audio.PlayTitleBgm();
    ASSERT_FLOAT_EQ(LastVolume(), 0.0f);
    output->ClearEvents();

    audio.ChangeMusicVolume();
    EXPECT_TRUE(audio.IsMusicOn());
    EXPECT_TRUE(output->Plays().empty());
    ASSERT_EQ(output->Events().size(), 1u);
    EXPECT_EQ(output->Events()[0].kind, AudioEvent::Kind::Volume);
    EXPECT_EQ(output->Events()[0].clip, "introSound");
    EXPECT_FLOAT_EQ(output->Events()[0].volume, 1.0f);
    // A second Preferences object reads the directory afresh, so the value must have been written
    // out and not just kept in memory. The default of -1 would show a key that was never stored.
    EXPECT_EQ(platform::Preferences(directory.Path()).GetInt("MusicOn", -1), 1);

    audio.ChangeMusicVolume();
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_FLOAT_EQ(output->Events().back().volume, 0.0f);
    EXPECT_EQ(platform::Preferences(directory.Path()).GetInt("MusicOn", -1), 0);
}

// Unlike the music switch, this one leaves running sounds alone. The value is read when the next
// effect starts.
TEST_F(AudioManagerTest, TheEffectSwitchIsSavedAndAppliesFromTheNextEffect) {
    platform::fixtures::TempDirectory directory;
    AudioManager& audio = Build({}, std::make_unique<platform::Preferences>(directory.Path()));
    audio.PlayWarningSE();
    output->ClearEvents();

    audio.ChangeSEVolume();
    EXPECT_FALSE(audio.IsSEOn());
    // The warning was started at full volume and goes on so, with no volume event and no stop
    // recorded.
    EXPECT_TRUE(output->Events().empty());
    EXPECT_FLOAT_EQ(audio.warningSource->Volume(), 1.0f);
    EXPECT_EQ(platform::Preferences(directory.Path()).GetInt("SEOn", -1), 0);

    // The next effect is played at zero and not skipped, so its event is there to be read.
    audio.PlayRockSE();
    EXPECT_FLOAT_EQ(LastVolume(), 0.0f);
    audio.ChangeSEVolume();
    EXPECT_EQ(platform::Preferences(directory.Path()).GetInt("SEOn", -1), 1);
}

// A manager made directly on a scheduler has no sources or pools. Each kind of sound must then
// report what is missing and return without a crash.
TEST_F(AudioManagerTest, AManagerWithoutSourcesOrPoolsLogsInsteadOfPlaying) {
    // The scene is declared before the manager and so is destroyed after it, which keeps the
    // scheduler alive for as long as the manager may use it.
    platform::Scene bare;
    AudioManager audio(bare.GetScheduler());
    platform::LogCapture log;
    audio.PlayTitleBgm();
    audio.PlayWarningSE();
    audio.PlayRockSE();
    // Both pooled paths are called, one for each pool. The check for a missing pool below is met
    // by a message from either.
    audio.PlayKeyBoxSE();
    EXPECT_TRUE(log.Contains("no music source"));
    EXPECT_TRUE(log.Contains("no warning source"));
    EXPECT_TRUE(log.Contains("no player pool"));
}

}  // namespace
