/*
 * Plays the game's music and sound effects and remembers what was started. Loops and jingles share
 * one music source; each first goes through StopBgm, so one replaces the other and also silences
 * the warning. Effects mostly go through StartSE, which starts a sequence that borrows a player
 * from a pool, holds it for a fixed time and hands it back, while a few play over the music on its
 * own source. Switching sound off only sets a volume of 0: clips are still started and still
 * recorded for PlayingMusic and TakeStartedEffects.
 */
#include "core/AudioManager.h"

#include "core/GameObjectPool.h"
#include "core/PreferenceKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

// Both lists get their length here, and PlayBombSE and PlayComboSE check their index against it.
AudioManager::AudioManager(platform::Scheduler& scheduler)
    : SequenceOwner(scheduler), bombSE(bombSECount), comboSE(comboSECount) {}

// Looked up in the current scene on each call; no pointer is kept here.
AudioManager* AudioManager::GetInstance() { return platform::Scene::Current().Managers().Find<AudioManager>(); }

// Hands out the music source, or logs an error and returns null. The argument is the calling
// method's name, used only in the log, and callers have to test the result.
platform::AudioSource* AudioManager::Music(const char* call) const {
    if (bgmSource == nullptr) {
        platform::LogError(std::string("AudioManager::") + call + ": no music source; nothing plays");
    }
    return bgmSource;
}

platform::AudioSource* AudioManager::Warning(const char* call) const {
    if (warningSource == nullptr) {
        platform::LogError(std::string("AudioManager::") + call + ": no warning source; nothing plays");
    }
    return warningSource;
}

// Takes both settings from the preferences without writing them back. Only a stored 1 counts as
// on.
void AudioManager::Init() {
    platform::Preferences& prefs = platform::Scene::Current().Prefs();
    SetMusicVolume(ReadInt(prefs, PreferenceKeys::MusicOn));
    // Reads the field SetMusicVolume has just written, so it has to follow that call.
    isMusicOn = volumeMusic == 1;
    volumeSE = ReadInt(prefs, PreferenceKeys::SEOn);
    isSEOn = volumeSE == 1;
}

// Flips the switch, applies it to the source and saves it at once. The stored value is the volume
// itself, 1 or 0, which is what Init reads back.
void AudioManager::ChangeMusicVolume() {
    isMusicOn = !isMusicOn;
    SetMusicVolume(isMusicOn ? 1 : 0);
    platform::Preferences& prefs = platform::Scene::Current().Prefs();
    prefs.SetInt(PreferenceKeys::MusicOn.name, volumeMusic);
    prefs.Save();
}

void AudioManager::ChangeSEVolume() {
    isSEOn = !isSEOn;
    volumeSE = isSEOn ? 1 : 0;
    platform::Preferences& prefs = platform::Scene::Current().Prefs();
    prefs.SetInt(PreferenceKeys::SEOn.name, volumeSE);
    prefs.Save();
}

// The value is kept even when there is no source, so a later PlayLoop or PlayJingle still uses it.
// The on/off flag and the preferences are left to the caller.
void AudioManager::SetMusicVolume(int value) {
    volumeMusic = value;
    if (auto* music = Music("SetMusicVolume")) music->SetVolume(static_cast<float>(value));
}

void AudioManager::SetSEVolume(int value) { volumeSE = value; }

// Clearing both records makes PlayingMusic return an empty name from here on.
void AudioManager::StopBgm() {
    if (auto* source = Music("StopBgm")) source->Stop();
    if (auto* warning = Warning("StopBgm")) warning->Stop();
    music.reset();
    musicEndsAt.reset();
}

// Starts endless music. No end tick is set, so PlayingMusic names the clip until the next StopBgm.
void AudioManager::PlayLoop(const Clip& clip, const char* call) {
    // Has to come before the new clip is recorded, since it clears the record. It also means the
    // old music ends even if the new one can't start.
    StopBgm();
    auto* source = Music(call);
    if (source == nullptr) return;
    source->clip = clip;
    source->loop = true;
    source->SetVolume(static_cast<float>(volumeMusic));
    source->Play();
    music = clip;
}

// Plays a clip once in place of the music and works out when it will be over.
void AudioManager::PlayJingle(const Clip& clip, const char* call) {
    StopBgm();
    auto* source = Music(call);
    if (source == nullptr) return;
    source->PlayOneShot(clip, static_cast<float>(volumeMusic));
    // With no clip there is no length to read; the old music is already stopped and nothing is
    // recorded as playing.
    if (!clip) return;
    music = clip;
    // A clip worth 300 ticks started at tick 1000 ends at 1300: PlayingMusic names it up to tick
    // 1299 and returns an empty name from 1300.
    musicEndsAt = platform::Scene::Current().GetClock().GameTicks() + platform::SecondsToTicks(clip->Length());
}

// Plays an effect over the running music, without StopBgm and at the effect volume. The music
// record stays as it was.
void AudioManager::PlayOnMusicSource(const Clip& clip, const char* call) {
    auto* source = Music(call);
    if (source == nullptr) return;
    source->PlayOneShot(clip, static_cast<float>(volumeSE));
    NoteEffect(clip);
}

std::string_view AudioManager::PlayingMusic() const {
    if (!music) return {};
    if (musicEndsAt && platform::Scene::Current().GetClock().GameTicks() >= *musicEndsAt) return {};
    return music->Name();
}

// Hands over the names oldest first and empties the list, so each start is reported once.
std::vector<std::string> AudioManager::TakeStartedEffects() {
    std::vector<std::string> effects(startedEffects.begin(), startedEffects.end());
    startedEffects.clear();
    return effects;
}

void AudioManager::NoteEffect(const Clip& clip) {
    constexpr std::size_t keptEffects = 256;
    if (!clip) return;
    // Keeps the list bounded when nobody collects it: the 257th name pushes out the first.
    if (startedEffects.size() == keptEffects) startedEffects.pop_front();
    startedEffects.push_back(clip->Name());
}

void AudioManager::PlayTitleBgm() { PlayLoop(introSound, "PlayTitleBgm"); }
void AudioManager::PlayMainMenuBgm() { PlayLoop(mainMusic, "PlayMainMenuBgm"); }
void AudioManager::PlayMainGameBgm() { PlayLoop(menuMusic, "PlayMainGameBgm"); }

void AudioManager::PlayWinBgm() { PlayJingle(bgmWin, "PlayWinBgm"); }
void AudioManager::PlayRankWinBgm() { PlayJingle(bgmRankWin, "PlayRankWinBgm"); }
void AudioManager::PlayContinueBgm() { PlayJingle(bgmContinue, "PlayContinueBgm"); }
void AudioManager::PlayFailBgm() { PlayJingle(bgmFail, "PlayFailBgm"); }

void AudioManager::PlayClearSE() { PlayOnMusicSource(bgmStageClear, "PlayClearSE"); }
void AudioManager::PlayLinkBallSE() { PlayOnMusicSource(linkBallSE, "PlayLinkBallSE"); }
void AudioManager::PlayOpenStageSE() { PlayOnMusicSource(openStageSE, "PlayOpenStageSE"); }
void AudioManager::PlayOpenModeSE() { PlayOnMusicSource(openModeSE, "PlayOpenModeSE"); }

// Plays the clip already set on the warning source, once and at the effect volume. Starting any
// music or jingle cuts it off through StopBgm.
void AudioManager::PlayWarningSE() {
    auto* warning = Warning("PlayWarningSE");
    if (warning == nullptr) return;
    warning->loop = false;
    warning->SetVolume(static_cast<float>(volumeSE));
    warning->Play();
    NoteEffect(warning->clip);
}

void AudioManager::StopWarningSE() {
    if (auto* warning = Warning("StopWarningSE")) warning->Stop();
}

// The clip is taken by value because the sequence outlives the call that started it; a reference
// could be gone after the wait.
platform::Sequence AudioManager::PlayPooled(GameObjectPool* pool, Clip clip, float holdSeconds) {
    if (pool == nullptr) {
        platform::LogError("AudioManager: no player pool; \"" + (clip ? clip->Name() : std::string()) +
                           "\" is not played");
        co_return;
    }
    platform::Node* player = pool->Pop();
    if (player == nullptr) co_return;
    if (auto* source = player->GetComponent<platform::AudioSource>()) {
        source->PlayOneShot(clip, static_cast<float>(volumeSE));
        NoteEffect(clip);
    }
    // The player stays out of the pool for this fixed time, whatever the clip's length, and even
    // if it has no audio source.
    co_await platform::WaitSeconds{holdSeconds};
    player->SetActive(false);
    pool->Push(player);
}

platform::Sequence AudioManager::PlaySEOnce(Clip clip, bool isLong) {
    co_await PlayPooled(audioPool, std::move(clip), isLong ? longSEHoldSeconds : seHoldSeconds);
}

platform::Sequence AudioManager::PlayFruitSEOnce() { co_await PlayPooled(ballAudioPool, keyBoxSE, seHoldSeconds); }

// The entry point for pooled effects. It returns at once, and the sequence owner carries the
// playing, waiting and returning.
void AudioManager::StartSE(const Clip& clip, bool isLong) { StartSequence(PlaySEOnce(clip, isLong), "PlaySEOnce"); }

void AudioManager::PlayKeyBoxSE() { StartSequence(PlayFruitSEOnce(), "PlayFruitSEOnce"); }

void AudioManager::PlayBombSE(int typeNum) {
    if (typeNum < 0 || typeNum >= static_cast<int>(bombSE.size())) return;
    StartSE(bombSE[static_cast<std::size_t>(typeNum)]);
}

// Clamps the number instead of dropping it, unlike PlayBombSE. With 8 clips, 0 or less plays index
// 0, 5 plays index 5 and 12 plays index 7.
void AudioManager::PlayComboSE(int num) {
    if (comboSE.empty()) return;
    const int last = static_cast<int>(comboSE.size()) - 1;
    const int index = num < 1 ? 0 : (num <= last ? num : last);
    StartSE(comboSE[static_cast<std::size_t>(index)]);
}

void AudioManager::PlayBombFusionSE(DataMaster::BombType bombType) {
    using enum DataMaster::BombType;
    // Draws only for the kinds that have two variants: 1 is the first, 2 the second.
    const auto variant = [this](const Clip& first, const Clip& second) -> const Clip& {
        // The upper bound is left out of the draw, so the result is 1 or 2.
        return rand.Next(1, 3) == 1 ? first : second;
    };
    switch (bombType) {
        case BombS: StartSE(variant(bombSBorn1SE, bombSBorn2SE)); break;
        case BombMHor:
        case BombMVer: StartSE(variant(bombMBorn1SE, bombMBorn2SE)); break;
        case BombL: StartSE(variant(bombLBorn1SE, bombLBorn2SE)); break;
        case BombSX: StartSE(bombSFusionSE); break;
        case BombM: StartSE(bombMFusionSE); break;
        case BombXL: StartSE(bombLFusionSE); break;
        default: break;
    }
}

// Shares its clip with PlayItemGetMissionSE, so a change of that clip is heard in both places.
void AudioManager::PlayBombBornSE() { StartSE(itemGetMissionSE); }
void AudioManager::PlayItemGetMissionSE() { StartSE(itemGetMissionSE); }
void AudioManager::PlayClearBombSE() { StartSE(clearBombSE); }
void AudioManager::PlayBallSE() { StartSE(lineSE); }
void AudioManager::PlayLevelUpSE() { StartSE(levelUpSE); }
void AudioManager::PlayRockSE() { StartSE(rockSE); }
void AudioManager::PlayBatSE() { StartSE(batSE); }
void AudioManager::PlayAttackBlockSE() { StartSE(attackBlockSE); }
void AudioManager::PlaySeedSE() { StartSE(seedSE); }
void AudioManager::PlayBlackJellySE() { StartSE(blackJellySE); }
void AudioManager::PlayIceShiledSE() { StartSE(iceShieldSE); }
void AudioManager::PlayBossHitSE() { StartSE(bossHitSE); }
void AudioManager::PlayReaperSE() { StartSE(reaperSE); }
void AudioManager::PlayUfoGetScoreSE() { StartSE(ufoGetScoreSE); }
void AudioManager::PlayColorLightSE() { StartSE(colorLightSE); }
void AudioManager::PlayHammerSE() { StartSE(hammerSE); }
// The second argument picks the longer hold, which keeps the player active for longer before it
// goes back to the pool.
void AudioManager::PlayGradeUpSE() { StartSE(rankGradeUpSE, true); }
void AudioManager::PlayFeverOverSE() { StartSE(feverOverSE, true); }
void AudioManager::PlayTimeUpSE() { StartSE(timeUpSE); }
void AudioManager::PlayStageStartSE() { StartSE(stageStartSE); }
void AudioManager::PlayReadySE() { StartSE(readySE); }
void AudioManager::PlayGoSE() { StartSE(goSE); }
void AudioManager::PlayTumbitBarSE() { StartSE(tumbitBarSE); }
void AudioManager::PlayGiftStarInSE() { StartSE(giftStarIn); }
void AudioManager::PlayGiftBoxInSE() { StartSE(giftBoxIn); }
void AudioManager::PlayGiftBoxOpenSE() { StartSE(giftBoxOpen); }
void AudioManager::PlayRankPopupOpenSE() { StartSE(rankPopupSE); }
void AudioManager::PlayDangleBreakSE() { StartSE(dangleBreakSE); }
void AudioManager::PlayGetGoldSE() { StartSE(getGoldSE); }
void AudioManager::PlayRankBestMarkSE() { StartSE(rankBestMarkSE, true); }
void AudioManager::PlayTumbitTimeSE() { StartSE(tumbitTimeSE, true); }
void AudioManager::PlayRedStarSE() { StartSE(redStarSE); }
void AudioManager::PlayTumbitSE() { StartSE(tumbitSE); }
void AudioManager::PlayLineSE() { StartSE(lineSE); }
void AudioManager::PlayButtonSE() { StartSE(buttonSE); }
void AudioManager::PlayBubbleSE() { StartSE(bubbleSE); }
void AudioManager::PlayScoreUpSE() { StartSE(scoreUpSE); }
void AudioManager::PlayParticleSE() { StartSE(particleSE); }
void AudioManager::PlayGoodSE() { StartSE(goodSE); }
void AudioManager::PlayAmagingSE() { StartSE(amagingSE); }
void AudioManager::PlayPerfectSE() { StartSE(perfectSE); }
void AudioManager::PlayNiceSE() { StartSE(niceSE); }
void AudioManager::PlayTouchScreenSE() { StartSE(touchScreenSE); }
void AudioManager::PlayUfoClearSE() { StartSE(ufoClearSE); }
void AudioManager::PlayGetCoinSE() { StartSE(getCoinSE); }
void AudioManager::PlayGetStarSE() { StartSE(getStarSE); }
void AudioManager::PlayCompleatedSE() { StartSE(compleatedSE); }
void AudioManager::PlaySmashSE() { StartSE(smashSE); }
