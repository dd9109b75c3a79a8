/*
 * Builds the game's clips in code: small helpers turn timings and pitches into lists of notes, and
 * SoundSynth renders each list into a clip. Tone, Glide and Hiss make single notes; Arp, Chord,
 * Alternate and Join gather them; Blast, ComboStep, Birth, Fusion, Praise and Coin are recipes
 * shared by related sounds. Every note carries its start in seconds from the beginning of the
 * clip, so a part is placed by its start time and not by its position in the list. Looping tunes
 * take another path: RenderTune expands a compact score into notes and also passes the loop
 * length. LoadGameSounds stores its results in the AudioManager, while MakeWarningSound hands its
 * clip to the caller.
 */
#include "scene/GameSounds.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/SoundSynth.h"

namespace {

using Note = SoundSynth::Note;
using Wave = SoundSynth::Wave;
using Notes = std::vector<Note>;

// Pitches are in semitones from A4; C5 is 3.
constexpr float C4 = -9.0f, G4 = -2.0f, A4 = 0.0f, C5 = 3.0f, D5 = 5.0f, E5 = 7.0f, G5 = 10.0f, C6 = 15.0f;

// The level given to Render as its third argument. Looping music gets the lowest and short effects
// the highest, so a new clip should take the constant of its own class. Gains inside a note list
// set the balance between its notes.
constexpr float effectPeak = 0.8f;
constexpr float jinglePeak = 0.7f;
constexpr float musicPeak = 0.5f;

// Takes its pitch in semitones from A4 and converts it with SoundSynth::Pitch. Glide and Hiss take
// hertz instead, so a constant such as C5 must not go to them directly: as a frequency it would
// mean 3 Hz.
Note Tone(float start, float length, float pitch, Wave wave = Wave::Sine, float gain = 1.0f, float decay = 0.0f,
          float release = 0.05f) {
    // Designated initialisers must follow the order in which Note declares its fields, here and in
    // the two helpers below. Fields not named keep Note's own defaults.
    return {.start = start,
            .length = length,
            .pitch = SoundSynth::Pitch(pitch),
            .gain = gain,
            .wave = wave,
            .decay = decay,
            .release = release};
}

// Both ends are in hertz and stored unconverted. To glide between musical pitches, convert them
// first with SoundSynth::Pitch, as Fusion and the bgmFail clip do.
Note Glide(float start, float length, float fromHz, float toHz, Wave wave = Wave::Sine, float gain = 1.0f,
           float decay = 0.0f, float release = 0.03f) {
    return {.start = start,
            .length = length,
            .pitch = fromHz,
            .pitchEnd = toHz,
            .gain = gain,
            .wave = wave,
            .decay = decay,
            .release = release};
}

// For noise the pitch fields hold a filter cutoff in hertz and not a tone. Equal start and end
// values keep the cutoff steady, as in the off-beat hiss of RenderTune.
Note Hiss(float start, float length, float cutoffHz, float cutoffEndHz, float gain = 1.0f, float decay = 0.0f,
          float release = 0.05f) {
    // The explicit 2 ms attack gives noise a sharp onset; Tone and Glide leave the attack at
    // Note's default.
    return {.start = start,
            .length = length,
            .pitch = cutoffHz,
            .pitchEnd = cutoffEndHz,
            .gain = gain,
            .wave = Wave::Noise,
            .attack = 0.002f,
            .decay = decay,
            .release = release};
}

Notes Arp(float start, float step, float length, float root, std::initializer_list<float> intervals,
          Wave wave = Wave::Triangle, float gain = 1.0f, float decay = 6.0f) {
    Notes notes;
    float at = start;
    for (float interval : intervals) {
        notes.push_back(Tone(at, length, root + interval, wave, gain, decay));
        at += step;
    }
    return notes;
}

// All notes share one start. Because they sound together, the default gain is half of Tone's and
// is applied to each note without dividing by their number, so a longer interval list makes a
// louder chord.
Notes Chord(float start, float length, float root, std::initializer_list<float> intervals, Wave wave = Wave::Sine,
            float gain = 0.5f, float decay = 1.5f, float release = 0.3f) {
    Notes notes;
    for (float interval : intervals) notes.push_back(Tone(start, length, root + interval, wave, gain, decay, release));
    return notes;
}

// Merges parts without shifting them in time: parts that both start at 0 sound together, and one
// meant to follow must already carry a later start. The notes are copied, since the elements of an
// initializer list are const.
Notes Join(std::initializer_list<Notes> parts) {
    Notes all;
    for (const Notes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Blasts grow longer and deeper with the bomb kind.
Notes Blast(int kind) {
    // Kind 0 gets 0.18 s of noise from a 4000 Hz cutoff, kind 3 gets 0.33 s from 3100 Hz. The
    // starting frequencies drop in a straight line, which limits the range: at kind 10 the sine
    // already starts at its 40 Hz end and no longer falls, and at kind 14 the results turn
    // negative.
    const float size = static_cast<float>(kind);
    return {Hiss(0.0f, 0.18f + 0.05f * size, 4000.0f - 300.0f * size, 150.0f, 1.0f, 4.0f, 0.15f),
            Glide(0.0f, 0.2f + 0.05f * size, 160.0f - 12.0f * size, 40.0f, Wave::Sine, 1.2f, 3.0f, 0.1f),
            Glide(0.01f, 0.08f, 900.0f - 60.0f * size, 200.0f, Wave::Square, 0.3f, 10.0f)};
}

// Combo steps climb a pentatonic scale, each a plucked fifth.
Notes ComboStep(int step) {
    // Every five steps move up an octave and the remainder picks the degree: step 7 is one octave
    // plus degree 2, so 3 + 12 + 4 = 19 semitones above A4. The step must not be negative, because
    // its remainder would then index outside the array.
    static constexpr std::array<float, 5> pentatonic{0.0f, 2.0f, 4.0f, 7.0f, 9.0f};
    const float pitch = C5 + 12.0f * static_cast<float>(step / 5) + pentatonic[static_cast<std::size_t>(step % 5)];
    // The second and third notes start exactly when the first ends. The third lies 19 semitones
    // up, an octave above the fifth, and adds a quiet sparkle to it.
    return {Tone(0.0f, 0.06f, pitch, Wave::Triangle, 1.0f, 10.0f),
            Tone(0.06f, 0.14f, pitch + 7.0f, Wave::Triangle, 0.9f, 8.0f),
            Tone(0.06f, 0.14f, pitch + 19.0f, Wave::Sine, 0.25f, 12.0f)};
}

// Two tones taking turns, for ticks and beeps.
Notes Alternate(int count, float spacing, float length, float first, float second, Wave wave, float gain, float decay) {
    // Even positions take the first pitch and odd ones the second. Passing the same pitch twice
    // gives a plain repeated beep, as MakeWarningSound does, and a count of zero gives an empty
    // list.
    Notes notes;
    for (int i = 0; i < count; ++i) {
        notes.push_back(
            Tone(spacing * static_cast<float>(i), length, i % 2 == 0 ? first : second, wave, gain, decay, 0.02f));
    }
    return notes;
}

// The second variant sits a minor third higher and sweeps further.
Notes Birth(float root, Wave wave, bool second) {
    // One number serves two units: 3 semitones added to the root, and 3 times 100 Hz added to the
    // end of the sweep, which therefore rises to 500 Hz in the first variant and 800 Hz in the
    // second.
    const float shift = second ? 3.0f : 0.0f;
    return Join({Arp(0.0f, 0.05f, 0.06f, root + shift, {0.0f, 7.0f, 12.0f}, wave, 0.8f, 10.0f),
                 {Glide(0.0f, 0.12f, 200.0f, 500.0f + 100.0f * shift, Wave::Sine, 0.5f, 8.0f)}});
}

// The first half sweeps two octaves, from one below the root to one above, while the noise opens
// up; the second half lands on a major chord. With a length of 0.4 the chord enters at 0.2 s, so
// changing the length scales both halves together.
Notes Fusion(float root, float length) {
    return Join(
        {{Glide(0.0f, length * 0.5f, SoundSynth::Pitch(root - 12.0f), SoundSynth::Pitch(root + 12.0f), Wave::Saw, 0.5f),
          Hiss(0.0f, length * 0.5f, 800.0f, 5000.0f, 0.3f)},
         Chord(length * 0.5f, length * 0.5f, root, {0.0f, 4.0f, 7.0f, 12.0f}, Wave::Triangle, 0.5f, 4.0f, 0.2f)});
}

// A quick rising figure with a brighter echo an octave up.
Notes Praise(std::initializer_list<float> intervals, float root, float step) {
    // Both layers walk the same intervals at the same times, so the echo is a quieter doubling and
    // not a delayed repeat. Notes last 0.12 s whatever the step, so steps shorter than that make
    // them overlap.
    return Join({Arp(0.0f, step, 0.12f, root, intervals, Wave::Sine, 1.0f, 5.0f),
                 Arp(0.0f, step, 0.12f, root + 12.0f, intervals, Wave::Triangle, 0.3f, 7.0f)});
}

// The second note, five semitones higher, begins as the first ends. The start parameter lets
// several coins be staggered in one clip, as getGoldSE does.
Notes Coin(float start, float root) {
    return {Tone(start, 0.06f, root, Wave::Square, 0.7f, 2.0f, 0.02f),
            Tone(start + 0.06f, 0.25f, root + 5.0f, Wave::Square, 0.7f, 8.0f, 0.05f)};
}

// A looping tune: one melody note per eighth (rest and tie marks between), one chord per bar
// under it, either held or broken into sixteenths, a bass line and, for the stage, a beat.
constexpr float rest = 100.0f;
// Both marks share the melody list with real pitches and are recognised by exact comparison, so no
// melody may use 100 or 101 as an interval. A tie lengthens the note before it; after a rest it is
// simply silent.
constexpr float tie = 101.0f;

// Keep eight melody entries for each chord: the loop length comes from the chords alone, so a
// longer melody would place notes past the end of the loop and a shorter one would leave silence.
// The tempo must be above zero, as it is used as a divisor.
struct Tune {
    float bpm;
    // In semitones from A4. The melody and chords are intervals from it, so changing this one
    // value transposes the whole tune.
    float root;
    Wave lead;
    std::vector<float> melody;
    // Semitones above or below the root, exactly three to a bar. The first also steers the bass
    // line, so it should be the note the bass is to stand on.
    std::vector<std::array<float, 3>> chords;
    bool brokenChords;
    bool beat;
};

platform::AudioClipRef RenderTune(const SoundSynth& synth, std::string name, const Tune& tune) {
    // At 96 beats a minute a beat lasts 0.625 s, an eighth 0.3125 s and a bar of four beats 2.5 s,
    // so a tune of four chords loops after 10 s.
    const float beat = 60.0f / tune.bpm;
    const float eighth = beat / 2.0f;
    const float bar = beat * 4.0f;
    const float loop = bar * static_cast<float>(tune.chords.size());
    Notes notes;

    // The index is also the clock: it advances one eighth for rests and ties too, and a note's
    // start is computed from it, so skipped entries keep their time.
    for (std::size_t i = 0; i < tune.melody.size(); ++i) {
        const float pitch = tune.melody[i];
        // A tie's time has already been counted into the note before it. Without this skip the
        // marks would be played as extremely high pitches.
        if (pitch == rest || pitch == tie) continue;
        // Counts the note itself plus the ties directly after it, stopping at the end of the
        // melody. The entries 14, T, T give 3 eighths; a tie at the start of the melody does not
        // extend the last note across the loop.
        std::size_t held = 1;
        while (i + held < tune.melody.size() && tune.melody[i + held] == tie) ++held;
        const float start = eighth * static_cast<float>(i);
        // Sounding for nine tenths of the written time leaves a small gap, so that repeated notes
        // stay distinct.
        const float length = eighth * static_cast<float>(held) * 0.9f;
        notes.push_back(Tone(start, length, tune.root + pitch, tune.lead, 0.45f, 1.2f, 0.08f));
    }

    for (std::size_t b = 0; b < tune.chords.size(); ++b) {
        const auto& chord = tune.chords[b];
        const float start = bar * static_cast<float>(b);
        for (int step = 0; step < 4; ++step) {
            // The bass plays two octaves under the tune's root, taking the chord's first note on
            // beats one and three and the fifth above it on two and four. For the chord 7, 11, 14
            // that is -17, -10, -17, -10 relative to the root.
            const float pitch = tune.root - 24.0f + (step % 2 == 0 ? chord[0] : chord[0] + 7.0f);
            notes.push_back(
                Tone(start + beat * static_cast<float>(step), beat * 0.7f, pitch, Wave::Triangle, 0.5f, 3.0f, 0.05f));
        }
        if (tune.brokenChords) {
            // Walks up the chord and back, so the four-note figure fills one beat and repeats four
            // times a bar without striking the same note twice in a row.
            static constexpr std::array<std::size_t, 4> order{0, 1, 2, 1};
            for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
                const float pitch = tune.root - 12.0f + chord[order[static_cast<std::size_t>(sixteenth % 4)]];
                // Notes start a quarter of a beat apart but last only a fifth of one, which keeps
                // the figure detached.
                notes.push_back(Tone(start + beat / 4.0f * static_cast<float>(sixteenth), beat / 5.0f, pitch,
                                     Wave::Triangle, 0.14f, 10.0f, 0.03f));
            }
        } else {
            for (float interval : chord) {
                // Written out because Tone has no attack parameter: the slow 0.15 s attack lets
                // the held chord swell in under the melody instead of striking.
                notes.push_back({.start = start,
                                 .length = bar * 0.95f,
                                 .pitch = SoundSynth::Pitch(tune.root - 12.0f + interval),
                                 .gain = 0.12f,
                                 .wave = Wave::Sine,
                                 .attack = 0.15f,
                                 .release = 0.3f});
            }
        }
        if (tune.beat) {
            for (int step = 0; step < 4; ++step) {
                const float at = start + beat * static_cast<float>(step);
                // A fast drop from 150 to 50 Hz makes a drum-like thump on the beat; the hiss
                // below answers it half a beat later.
                notes.push_back(Glide(at, 0.08f, 150.0f, 50.0f, Wave::Sine, 0.9f, 20.0f, 0.02f));
                notes.push_back(Hiss(at + eighth, 0.02f, 7000.0f, 7000.0f, 0.12f, 30.0f, 0.02f));
            }
        }
    }
    // The loop length goes in as the fourth argument, which effects and jingles leave out.
    return synth.Render(std::move(name), notes, musicPeak, loop);
}

// One-letter aliases keep the melody tables below short enough to read as bars.
constexpr float R = rest;
constexpr float T = tie;

}  // namespace

// Each Alternate call gets one pitch twice, giving three beeps at 0, 0.2 and 0.4 s. The two layers
// lie a semitone apart, with the lower at half gain, and that clash makes the sourness.
platform::AudioClipRef MakeWarningSound(const SoundSynth& synth) {
    // A slightly sour high pair, so it cuts through the music.
    return synth.Render("warningSE",
                        Join({Alternate(3, 0.2f, 0.1f, C6 + 9.0f, C6 + 9.0f, Wave::Square, 0.8f, 0.0f),
                              Alternate(3, 0.2f, 0.1f, C6 + 8.0f, C6 + 8.0f, Wave::Square, 0.4f, 0.0f)}),
                        effectPeak);
}

// Assigns the clips straight into the manager's public fields. Each name string repeats its
// field's name, so when adding or renaming a sound change both together.
void LoadGameSounds(const SoundSynth& synth, AudioManager& manager) {
    const auto effect = [&synth](const char* name, const Notes& notes) {
        return synth.Render(name, notes, effectPeak);
    };
    // Used for the four longer pieces bgmWin, bgmRankWin, bgmContinue and bgmFail; bgmStageClear
    // goes through the effect lambda despite its prefix.
    const auto jingle = [&synth](const char* name, const Notes& notes) {
        return synth.Render(name, notes, jinglePeak);
    };

    // Gives the list its full size first, because the loop writes by index. The index is the bomb
    // kind, which also shapes the blast.
    manager.bombSE.assign(AudioManager::bombSECount, nullptr);
    for (int kind = 0; kind < AudioManager::bombSECount; ++kind) {
        manager.bombSE[static_cast<std::size_t>(kind)] =
            synth.Render("bombSE" + std::to_string(kind), Blast(kind), effectPeak);
    }
    // Sized up front like the bombs. Step 0 starts on C5, and the clip's index is the combo step.
    manager.comboSE.assign(AudioManager::comboSECount, nullptr);
    for (int step = 0; step < AudioManager::comboSECount; ++step) {
        manager.comboSE[static_cast<std::size_t>(step)] =
            synth.Render("comboSE" + std::to_string(step), ComboStep(step), effectPeak);
    }

    // Two sweeps run a few hertz apart, 320 against 330 down to 90 against 95, so they beat
    // against each other and sound rough.
    manager.blackJellySE = effect("blackJellySE", {Glide(0.0f, 0.22f, 320.0f, 90.0f, Wave::Saw, 0.7f, 4.0f),
                                                   Glide(0.0f, 0.22f, 330.0f, 95.0f, Wave::Sine, 0.8f, 4.0f),
                                                   Hiss(0.0f, 0.1f, 600.0f, 200.0f, 0.4f, 8.0f)});
    manager.iceShieldSE = effect("iceShieldSE", {Tone(0.0f, 0.05f, C6 + 12.0f, Wave::Sine, 0.8f, 12.0f, 0.2f),
                                                 Tone(0.02f, 0.05f, C6 + 16.0f, Wave::Sine, 0.6f, 12.0f, 0.2f),
                                                 Hiss(0.0f, 0.08f, 9000.0f, 6000.0f, 0.3f, 15.0f)});
    manager.bombBornSE = effect("bombBornSE", Birth(G5, Wave::Sine, false));

    manager.tumbitSE = effect("tumbitSE", {Glide(0.0f, 0.1f, 600.0f, 1300.0f, Wave::Sine, 1.0f, 8.0f)});
    manager.lineSE = effect("lineSE", {Glide(0.0f, 0.07f, 950.0f, 380.0f, Wave::Sine, 1.0f, 12.0f),
                                       Hiss(0.0f, 0.03f, 3000.0f, 1500.0f, 0.3f, 30.0f, 0.02f)});
    manager.openStageSE = effect("openStageSE", Praise({0.0f, 4.0f, 7.0f, 12.0f}, C5, 0.07f));
    manager.openModeSE = effect("openModeSE", Praise({0.0f, 4.0f, 7.0f, 12.0f}, D5, 0.07f));
    manager.buttonSE = effect("buttonSE", {Tone(0.0f, 0.025f, C6, Wave::Square, 0.8f, 30.0f, 0.01f),
                                           Tone(0.0f, 0.03f, C5, Wave::Sine, 0.6f, 20.0f, 0.02f)});
    manager.bossHitSE = effect("bossHitSE", {Glide(0.0f, 0.3f, 220.0f, 55.0f, Wave::Saw, 0.9f, 4.0f, 0.1f),
                                             Hiss(0.0f, 0.2f, 1200.0f, 150.0f, 0.8f, 6.0f, 0.1f)});
    // The chord's start of 0.3 equals the length of the glide; change them together or a gap or
    // overlap appears.
    manager.stageStartSE =
        effect("stageStartSE", Join({{Glide(0.0f, 0.3f, 200.0f, 800.0f, Wave::Triangle, 0.6f)},
                                     Chord(0.3f, 0.4f, C5, {0.0f, 4.0f, 7.0f, 12.0f}, Wave::Triangle, 0.5f, 3.0f)}));
    manager.feverOverSE = effect("feverOverSE", {Glide(0.0f, 1.4f, 1200.0f, 150.0f, Wave::Triangle, 0.8f, 1.0f, 0.2f),
                                                 Glide(0.0f, 1.4f, 1210.0f, 152.0f, Wave::Sine, 0.5f, 1.0f, 0.2f),
                                                 Hiss(0.0f, 1.2f, 5000.0f, 300.0f, 0.2f, 1.5f, 0.2f)});
    manager.scoreUpSE = effect("scoreUpSE", {Tone(0.0f, 0.04f, C6 + 7.0f, Wave::Square, 0.6f, 15.0f),
                                             Tone(0.05f, 0.06f, C6 + 12.0f, Wave::Square, 0.6f, 15.0f)});
    manager.rockSE = effect("rockSE", {Hiss(0.0f, 0.09f, 900.0f, 300.0f, 1.0f, 20.0f, 0.03f),
                                       Glide(0.0f, 0.08f, 190.0f, 120.0f, Wave::Sine, 0.8f, 20.0f)});
    manager.levelUpSE = effect("levelUpSE", Praise({0.0f, 4.0f, 7.0f, 11.0f, 12.0f}, G4 + 12.0f, 0.05f));
    manager.linkBallSE = effect("linkBallSE", Praise({0.0f, 2.0f, 4.0f, 7.0f, 9.0f, 12.0f, 14.0f}, C6, 0.035f));
    manager.seedSE = effect("seedSE", Join({{Glide(0.0f, 0.12f, 520.0f, 240.0f, Wave::Sine, 0.9f, 6.0f)},
                                            Chord(0.1f, 0.3f, E5, {0.0f, 5.0f, 9.0f}, Wave::Triangle, 0.4f, 5.0f)}));
    manager.tumbitBarSE = effect("tumbitBarSE", {Tone(0.0f, 0.08f, G5, Wave::Sine, 1.0f, 12.0f),
                                                 Tone(0.0f, 0.08f, G5 + 12.0f, Wave::Triangle, 0.2f, 15.0f)});
    manager.redStarSE = effect("redStarSE", {Tone(0.0f, 0.08f, C6 + 9.0f, Wave::Sine, 0.8f, 10.0f, 0.1f),
                                             Tone(0.07f, 0.12f, C6 + 14.0f, Wave::Sine, 0.7f, 8.0f, 0.15f)});
    manager.rankPopupSE = effect("rankPopupSE", {Hiss(0.0f, 0.15f, 500.0f, 6000.0f, 0.5f, 2.0f),
                                                 Tone(0.15f, 0.1f, E5 + 12.0f, Wave::Triangle, 0.8f, 10.0f)});
    // The sixth note starts at 0.40 and ends at 0.52, so the chord at 0.5 takes over with a brief
    // overlap. The run and the chord are timed by separate numbers.
    manager.rankBestMarkSE = effect(
        "rankBestMarkSE", Join({Praise({0.0f, 7.0f, 12.0f, 16.0f, 19.0f, 24.0f}, C5, 0.08f),
                                Chord(0.5f, 0.9f, C5, {0.0f, 4.0f, 7.0f, 12.0f}, Wave::Triangle, 0.4f, 1.5f, 0.4f)}));
    manager.bgmStageClear = effect(
        "bgmStageClear", Join({Praise({0.0f, 4.0f, 7.0f}, C5, 0.1f),
                               Chord(0.3f, 0.7f, C5 + 12.0f, {0.0f, 4.0f, 7.0f}, Wave::Square, 0.3f, 2.0f, 0.3f)}));
    manager.timeUpSE = effect("timeUpSE", {Tone(0.0f, 0.5f, A4 - 24.0f, Wave::Square, 0.8f, 0.5f, 0.05f),
                                           Tone(0.0f, 0.5f, A4 - 23.0f, Wave::Saw, 0.5f, 0.5f, 0.05f)});
    manager.readySE = effect("readySE", {Tone(0.0f, 0.12f, E5, Wave::Triangle, 0.9f, 4.0f),
                                         Tone(0.18f, 0.18f, E5, Wave::Triangle, 0.9f, 4.0f)});
    manager.goSE = effect("goSE", Chord(0.0f, 0.35f, C6, {0.0f, 4.0f, 7.0f}, Wave::Square, 0.5f, 3.0f, 0.1f));
    manager.bubbleSE = effect("bubbleSE", {Glide(0.0f, 0.06f, 300.0f, 900.0f, Wave::Sine, 1.0f, 6.0f),
                                           Glide(0.07f, 0.05f, 450.0f, 1200.0f, Wave::Sine, 0.7f, 8.0f)});
    manager.batSE = effect(
        "batSE", {Hiss(0.0f, 0.04f, 2500.0f, 800.0f, 0.9f, 20.0f), Hiss(0.08f, 0.04f, 2500.0f, 800.0f, 0.8f, 20.0f),
                  Hiss(0.16f, 0.04f, 2500.0f, 800.0f, 0.7f, 20.0f),
                  Glide(0.0f, 0.2f, 2200.0f, 1800.0f, Wave::Sine, 0.2f, 6.0f)});

    // Five steps of 0.12 make 0.6, where the chord enters. The high arpeggio starts at 0.7 and
    // ends at 1.2, inside the chord, which lasts until 1.8.
    manager.bgmWin = jingle(
        "bgmWin",
        Join({Praise({0.0f, 4.0f, 7.0f, 12.0f, 16.0f}, C5, 0.12f),
              Chord(0.6f, 1.2f, C5, {0.0f, 4.0f, 7.0f, 12.0f}, Wave::Triangle, 0.5f, 1.0f, 0.4f),
              Arp(0.7f, 0.08f, 0.1f, C6 + 12.0f, {0.0f, 4.0f, 7.0f, 12.0f, 7.0f, 12.0f}, Wave::Sine, 0.3f, 8.0f)}));
    // Three repeated notes lead to a held C5 at 0.36, the next step of the same 0.12 rhythm. The
    // chord at 0.9 sits on F, seven semitones below C5, and resolves to C at 1.4 together with the
    // high closing tone.
    manager.bgmRankWin =
        jingle("bgmRankWin", Join({Arp(0.0f, 0.12f, 0.08f, G4, {0.0f, 0.0f, 0.0f}, Wave::Square, 0.6f, 4.0f),
                                   {Tone(0.36f, 0.5f, C5, Wave::Square, 0.6f, 1.0f, 0.1f),
                                    Tone(1.4f, 1.0f, C6 + 4.0f, Wave::Square, 0.4f, 1.2f, 0.4f)},
                                   Chord(0.9f, 0.5f, C5 - 7.0f, {0.0f, 4.0f, 7.0f}, Wave::Saw, 0.3f, 1.0f, 0.1f),
                                   Chord(1.4f, 1.0f, C5, {0.0f, 4.0f, 7.0f, 12.0f}, Wave::Saw, 0.3f, 1.0f, 0.4f)}));
    manager.bgmContinue =
        jingle("bgmContinue", Join({Alternate(6, 0.2f, 0.1f, E5, E5 + 1.0f, Wave::Triangle, 0.7f, 8.0f),
                                    Chord(1.2f, 0.9f, D5, {0.0f, 5.0f, 7.0f}, Wave::Sine, 0.4f, 1.0f, 0.3f)}));
    // The falling notes are 0.35 apart, so the glide at 1.05 is the fourth step of the line: it
    // slides from E5 to C5 over a C minor chord.
    manager.bgmFail =
        jingle("bgmFail", Join({Arp(0.0f, 0.35f, 0.3f, G4 + 12.0f, {0.0f, -1.0f, -2.0f}, Wave::Triangle, 0.7f, 1.5f),
                                {Glide(1.05f, 0.9f, SoundSynth::Pitch(G4 + 9.0f), SoundSynth::Pitch(G4 + 5.0f),
                                       Wave::Triangle, 0.7f, 1.0f, 0.3f)},
                                Chord(1.05f, 1.0f, C4, {0.0f, 3.0f, 7.0f}, Wave::Sine, 0.35f, 0.8f, 0.4f)}));

    // Ticks start every quarter second from 0 to 1.75, alternating high and low, so eight of them
    // mark out two seconds.
    manager.tumbitTimeSE =
        effect("tumbitTimeSE", Alternate(8, 0.25f, 0.02f, C6 + 12.0f, C6 + 7.0f, Wave::Square, 0.6f, 40.0f));
    // The next four form a ladder: the figures grow from two notes to five, the root climbs from
    // C5 to G5 and the step shortens from 0.09 to 0.06. Keep that order when tuning one of them.
    manager.goodSE = effect("goodSE", Praise({0.0f, 7.0f}, C5, 0.09f));
    manager.niceSE = effect("niceSE", Praise({0.0f, 4.0f, 7.0f}, D5, 0.08f));
    manager.amagingSE = effect("amagingSE", Praise({0.0f, 4.0f, 7.0f, 11.0f}, E5, 0.07f));
    manager.perfectSE =
        effect("perfectSE", Join({Praise({0.0f, 4.0f, 7.0f, 11.0f, 14.0f}, G5, 0.06f),
                                  Chord(0.3f, 0.5f, G5, {0.0f, 4.0f, 7.0f}, Wave::Triangle, 0.3f, 2.0f)}));
    manager.compleatedSE = effect("compleatedSE", Praise({0.0f, 4.0f, 7.0f, 11.0f, 12.0f, 16.0f}, C5, 0.06f));
    manager.touchScreenSE = effect("touchScreenSE", {Tone(0.0f, 0.04f, C6 + 3.0f, Wave::Sine, 1.0f, 25.0f)});
    manager.ufoGetScoreSE = effect("ufoGetScoreSE", {Glide(0.0f, 0.12f, 400.0f, 850.0f, Wave::Sine, 0.9f, 2.0f),
                                                     Glide(0.12f, 0.12f, 850.0f, 420.0f, Wave::Sine, 0.9f, 4.0f)});
    manager.ufoClearSE = effect("ufoClearSE", Join({{Glide(0.0f, 0.3f, 300.0f, 1500.0f, Wave::Triangle, 0.8f, 1.0f)},
                                                    Praise({0.0f, 7.0f, 12.0f}, C6 + 7.0f, 0.05f)}));
    manager.colorLightSE =
        effect("colorLightSE", Praise({0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f}, G5, 0.03f));
    manager.getCoinSE = effect("getCoinSE", Coin(0.0f, C6 - 1.0f));
    manager.getStarSE = effect("getStarSE", Praise({0.0f, 5.0f, 12.0f, 17.0f}, C6, 0.04f));
    // The fractional semitones 6.3 and 13.7 are deliberately out of tune with the low tone, which
    // gives a metallic ring; smashSE, keyBoxSE and dangleBreakSE use fractions too.
    manager.hammerSE = effect("hammerSE", {Tone(0.0f, 0.15f, A4 - 18.0f, Wave::Square, 0.7f, 10.0f, 0.1f),
                                           Tone(0.0f, 0.2f, C6 + 6.3f, Wave::Sine, 0.4f, 8.0f, 0.2f),
                                           Tone(0.0f, 0.2f, C6 + 13.7f, Wave::Sine, 0.3f, 10.0f, 0.2f),
                                           Hiss(0.0f, 0.06f, 5000.0f, 1000.0f, 0.8f, 25.0f)});
    manager.reaperSE = effect("reaperSE", {Glide(0.0f, 0.5f, 220.0f, 110.0f, Wave::Saw, 0.6f, 1.5f, 0.1f),
                                           Glide(0.0f, 0.5f, 233.0f, 116.0f, Wave::Saw, 0.5f, 1.5f, 0.1f),
                                           Hiss(0.0f, 0.5f, 600.0f, 300.0f, 0.2f, 1.0f)});
    // Three coins 0.1 s apart, each higher than the last. A coin's second note begins at 0.06 and
    // lasts 0.25, so it rings on under the next coin.
    manager.getGoldSE =
        effect("getGoldSE", Join({Coin(0.0f, C6 - 1.0f), Coin(0.1f, C6 + 2.0f), Coin(0.2f, C6 + 6.0f)}));
    manager.smashSE = effect("smashSE", {Hiss(0.0f, 0.5f, 6000.0f, 400.0f, 1.0f, 3.0f, 0.2f),
                                         Glide(0.0f, 0.25f, 120.0f, 40.0f, Wave::Sine, 1.0f, 4.0f),
                                         Tone(0.0f, 0.3f, C6 + 8.5f, Wave::Sine, 0.2f, 6.0f, 0.2f)});
    manager.rankGradeUpSE = effect(
        "rankGradeUpSE", Join({Praise({0.0f, 4.0f, 7.0f, 12.0f, 16.0f, 19.0f, 24.0f}, C5, 0.07f),
                               Chord(0.5f, 1.2f, C5 + 12.0f, {0.0f, 4.0f, 7.0f}, Wave::Square, 0.25f, 1.0f, 0.4f)}));
    manager.fruitSE = effect("fruitSE", {Glide(0.0f, 0.08f, 700.0f, 300.0f, Wave::Sine, 1.0f, 10.0f)});
    manager.particleSE = effect("particleSE", {Tone(0.0f, 0.03f, C6 + 19.0f, Wave::Sine, 0.7f, 30.0f, 0.05f),
                                               Hiss(0.0f, 0.03f, 9000.0f, 9000.0f, 0.2f, 40.0f)});
    manager.keyBoxSE = effect("keyBoxSE", {Tone(0.0f, 0.04f, C6 + 9.0f, Wave::Square, 0.6f, 20.0f, 0.05f),
                                           Tone(0.06f, 0.04f, C6 + 14.0f, Wave::Square, 0.6f, 20.0f, 0.05f),
                                           Tone(0.0f, 0.15f, C6 + 22.3f, Wave::Sine, 0.3f, 12.0f, 0.1f)});
    manager.attackBlockSE = effect("attackBlockSE", {Tone(0.0f, 0.08f, A4 - 28.0f, Wave::Triangle, 1.0f, 15.0f),
                                                     Hiss(0.0f, 0.06f, 1500.0f, 400.0f, 0.7f, 20.0f)});
    manager.itemGetMissionSE = effect("itemGetMissionSE", Praise({0.0f, 5.0f, 9.0f}, E5, 0.06f));
    manager.giftBoxIn = effect("giftBoxIn", {Hiss(0.0f, 0.2f, 5000.0f, 600.0f, 0.5f, 2.0f),
                                             Glide(0.2f, 0.1f, 160.0f, 70.0f, Wave::Sine, 1.0f, 12.0f)});
    manager.giftBoxOpen = effect("giftBoxOpen", Join({{Glide(0.0f, 0.05f, 200.0f, 900.0f, Wave::Sine, 1.0f, 10.0f)},
                                                      Praise({0.0f, 4.0f, 7.0f, 12.0f, 16.0f}, G5, 0.05f)}));
    manager.giftStarIn = effect("giftStarIn", {Tone(0.0f, 0.1f, C6 + 12.0f, Wave::Sine, 0.8f, 8.0f, 0.15f),
                                               Tone(0.0f, 0.1f, C6 + 19.0f, Wave::Sine, 0.4f, 8.0f, 0.15f)});

    // The S, M and L families share recipes: the root falls from C5 through G4 to C4, the wave
    // gets harsher from triangle through square to saw, and the fusions lengthen from 0.4 to 0.6
    // s.
    manager.bombSBorn1SE = effect("bombSBorn1SE", Birth(C5, Wave::Triangle, false));
    manager.bombSBorn2SE = effect("bombSBorn2SE", Birth(C5, Wave::Triangle, true));
    manager.bombSFusionSE = effect("bombSFusionSE", Fusion(C5, 0.4f));
    manager.bombMBorn1SE = effect("bombMBorn1SE", Birth(G4, Wave::Square, false));
    manager.bombMBorn2SE = effect("bombMBorn2SE", Birth(G4, Wave::Square, true));
    manager.bombMFusionSE = effect("bombMFusionSE", Fusion(G4, 0.5f));
    manager.bombLBorn1SE = effect("bombLBorn1SE", Birth(C4, Wave::Saw, false));
    manager.bombLBorn2SE = effect("bombLBorn2SE", Birth(C4, Wave::Saw, true));
    manager.bombLFusionSE = effect("bombLFusionSE", Fusion(C4, 0.6f));
    manager.clearBombSE = effect("clearBombSE", {Hiss(0.0f, 0.15f, 800.0f, 7000.0f, 0.6f, 3.0f),
                                                 Tone(0.15f, 0.08f, C6, Wave::Triangle, 0.8f, 12.0f)});
    manager.dangleBreakSE = effect("dangleBreakSE", {Hiss(0.0f, 0.04f, 7000.0f, 3000.0f, 0.8f, 30.0f),
                                                     Hiss(0.07f, 0.04f, 7000.0f, 3000.0f, 0.7f, 30.0f),
                                                     Tone(0.0f, 0.15f, C6 + 10.2f, Wave::Sine, 0.4f, 10.0f, 0.1f),
                                                     Tone(0.07f, 0.15f, C6 + 15.6f, Wave::Sine, 0.4f, 10.0f, 0.1f)});

    // Each group of eight melody entries belongs to one chord, here 32 entries over four chords.
    manager.introSound = RenderTune(synth, "introSound", {
        .bpm = 96.0f, .root = C5, .lead = Wave::Triangle,
        .melody = {7, R, 4, R, 0, 2, 4, T,   9, T, 7, R, 4, T, R, R,
                   5, R, 9, R, 12, T, 9, R,  7, T, 11, T, 14, T, T, R},
        .chords = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}},
        .brokenChords = false, .beat = false});
    // The root is F5, five semitones above C5, and the intervals still count from 0. Its 64 melody
    // entries match the eight chords.
    manager.mainMusic = RenderTune(synth, "mainMusic", {
        .bpm = 116.0f, .root = C5 + 5.0f, .lead = Wave::Square,
        .melody = {0, 4, 7, 4, 12, T, 7, R,   11, T, 7, R, 2, 4, 5, R,
                   4, T, 9, T, 12, 9, 7, R,   5, T, 9, R, 5, 4, 2, R,
                   0, 4, 7, 4, 12, T, 14, R,  11, T, 14, R, 11, 9, 7, R,
                   9, T, 5, R, 9, 12, 9, R,   7, T, 4, T, 0, T, R, R},
        .chords = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}, {5, 9, 12}, {0, 4, 7}},
        .brokenChords = false, .beat = false});
    // Negative intervals such as -4, 0, 3 place a chord partly below the root, so neighbouring
    // chords stay close and the broken figure does not leap. Eight bars at 132 beats a minute loop
    // after about 14.5 s.
    manager.menuMusic = RenderTune(synth, "menuMusic", {
        .bpm = 132.0f, .root = A4, .lead = Wave::Triangle,
        .melody = {12, R, 12, 15, R, 12, 10, 7,  8, T, 7, R, 3, T, R, R,
                   7, R, 10, 12, R, 10, 7, 3,    5, T, 7, T, 2, T, R, R,
                   12, R, 12, 15, R, 17, 15, 12, 15, T, 12, R, 8, 7, R, 3,
                   7, R, 10, R, 12, T, 15, R,    14, T, 12, T, 11, T, R, R},
        .chords = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
        .brokenChords = true, .beat = true});
}
