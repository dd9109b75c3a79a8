#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataMaster.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/SequenceOwner.h"

class GameObjectPool;

// Plays the game's music and sound effects: one music source for loops and jingles, one warning
// source for the limit warning, and two pools of players so that effects can overlap. The music
// and effect switches live in the preferences as "MusicOn" and "SEOn". Clips, sources and pools
// are given by the scene.
class AudioManager : public platform::SequenceOwner {
public:
    using Clip = platform::AudioClipRef;

    static constexpr int bombSECount = static_cast<int>(DataMaster::BombType::End);
    static constexpr int comboSECount = 15;
    // How long a pooled player is kept for its effect, in game seconds.
    static constexpr float seHoldSeconds = 1.0f;
    static constexpr float longSEHoldSeconds = 3.0f;

    explicit AudioManager(platform::Scheduler& scheduler);

    // The current scene's sound manager; null when the scene has none.
    static AudioManager* GetInstance();

    std::vector<Clip> bombSE;
    Clip blackJellySE, iceShieldSE;
    Clip bombBornSE;  // never played
    std::vector<Clip> comboSE;
    Clip tumbitSE, lineSE, openStageSE, openModeSE, buttonSE, bossHitSE, stageStartSE, feverOverSE, scoreUpSE, rockSE,
        levelUpSE, linkBallSE, seedSE, tumbitBarSE, redStarSE, rankPopupSE, rankBestMarkSE;
    Clip bgmStageClear;
    Clip timeUpSE, readySE, goSE, bubbleSE, batSE;
    Clip bgmWin, bgmRankWin, bgmContinue, bgmFail;
    Clip tumbitTimeSE, goodSE, amagingSE, perfectSE, niceSE, compleatedSE, touchScreenSE, ufoGetScoreSE, ufoClearSE,
        colorLightSE, getCoinSE, getStarSE, hammerSE, reaperSE, getGoldSE, smashSE, rankGradeUpSE;
    Clip fruitSE;  // never played
    Clip particleSE, keyBoxSE, attackBlockSE, itemGetMissionSE, giftBoxIn, giftBoxOpen, giftStarIn;
    Clip bombSBorn1SE, bombSBorn2SE, bombSFusionSE, bombMBorn1SE, bombMBorn2SE, bombMFusionSE, bombLBorn1SE,
        bombLBorn2SE, bombLFusionSE;
    Clip clearBombSE, dangleBreakSE;
    Clip introSound, mainMusic, menuMusic;

    platform::AudioSource* bgmSource = nullptr;
    platform::AudioSource* warningSource = nullptr;
    GameObjectPool* audioPool = nullptr;
    GameObjectPool* ballAudioPool = nullptr;

    int volumeMusic = 1;
    int volumeSE = 1;
    platform::Random rand;

    // What sounds, for the control interface: the music clip playing (a loop until it is stopped,
    // a jingle until its end; also while the music switch is off, at volume 0), empty for none;
    // and the effects started since the last call, oldest first, at most the newest 256.
    std::string_view PlayingMusic() const;
    std::vector<std::string> TakeStartedEffects();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSEOn() const { return isSEOn; }

    // Scene start: reads the two switches.
    void Init();

    // The options screen's switches: flip, apply, store and save.
    void ChangeMusicVolume();
    void ChangeSEVolume();
    void SetMusicVolume(int value);
    void SetSEVolume(int value);

    // Loops, after stopping the music and the warning.
    void PlayTitleBgm();
    void PlayMainMenuBgm();
    void PlayMainGameBgm();
    void StopBgm();

    // Jingles: once, after stopping the music and the warning.
    void PlayWinBgm();
    void PlayRankWinBgm();
    void PlayContinueBgm();
    void PlayFailBgm();

    // Once on the music source, over the music, at the effect volume.
    void PlayClearSE();
    void PlayLinkBallSE();
    void PlayOpenStageSE();
    void PlayOpenModeSE();

    void PlayWarningSE();
    void StopWarningSE();

    // A pooled effect: takes a player from audioPool, plays clip once at the effect volume and
    // gives the player back after 1 s (3 s when isLong). Nothing plays when the pool is empty.
    platform::Sequence PlaySEOnce(Clip clip, bool isLong);
    // The key-box effect: the same with ballAudioPool, keyBoxSE and always 1 s.
    platform::Sequence PlayFruitSEOnce();

    // Indexes outside the array play nothing.
    void PlayBombSE(int typeNum);
    // Below 1 plays entry 0, past the end the last entry.
    void PlayComboSE(int num);
    // Birth sounds of BombS, BombMHor/BombMVer and BombL pick one of two variants; fusion sounds
    // of BombSX, BombM and BombXL; nothing for other kinds.
    void PlayBombFusionSE(DataMaster::BombType bombType);
    void PlayKeyBoxSE();

    void PlayBombBornSE();
    void PlayItemGetMissionSE();
    void PlayClearBombSE();
    void PlayBallSE();
    void PlayLevelUpSE();
    void PlayRockSE();
    void PlayBatSE();
    void PlayAttackBlockSE();
    void PlaySeedSE();
    void PlayBlackJellySE();
    void PlayIceShiledSE();
    void PlayBossHitSE();
    void PlayReaperSE();
    void PlayUfoGetScoreSE();
    void PlayColorLightSE();
    void PlayHammerSE();
    void PlayGradeUpSE();
    void PlayFeverOverSE();
    void PlayTimeUpSE();
    void PlayStageStartSE();
    void PlayReadySE();
    void PlayGoSE();
    void PlayTumbitBarSE();
    void PlayGiftStarInSE();
    void PlayGiftBoxInSE();
    void PlayGiftBoxOpenSE();
    void PlayRankPopupOpenSE();
    void PlayDangleBreakSE();
    void PlayGetGoldSE();
    void PlayRankBestMarkSE();
    void PlayTumbitTimeSE();
    void PlayRedStarSE();
    void PlayTumbitSE();
    void PlayLineSE();
    void PlayButtonSE();
    void PlayBubbleSE();
    void PlayScoreUpSE();
    void PlayParticleSE();
    void PlayGoodSE();
    void PlayAmagingSE();
    void PlayPerfectSE();
    void PlayNiceSE();
    void PlayTouchScreenSE();
    void PlayUfoClearSE();
    void PlayGetCoinSE();
    void PlayGetStarSE();
    void PlayCompleatedSE();
    void PlaySmashSE();

private:
    platform::Sequence PlayPooled(GameObjectPool* pool, Clip clip, float holdSeconds);
    void StartSE(const Clip& clip, bool isLong = false);
    void PlayLoop(const Clip& clip, const char* call);
    void PlayJingle(const Clip& clip, const char* call);
    void PlayOnMusicSource(const Clip& clip, const char* call);
    // The source, or null with a log line when the scene gave none.
    platform::AudioSource* Music(const char* call) const;
    platform::AudioSource* Warning(const char* call) const;

    void NoteEffect(const Clip& clip);

    bool isMusicOn = true;
    bool isSEOn = true;
    Clip music;
    // Game time at which a jingle ends; a loop has none.
    std::optional<platform::Ticks> musicEndsAt;
    std::deque<std::string> startedEffects;
};
