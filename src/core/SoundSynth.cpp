/*
 * Turns notes into mono 16-bit samples. Render works out the clip's length at once and hands the
 * clip a function that runs MixAll later; MixAll adds the notes one by one into a float buffer
 * through Mix, then scales the sum to the asked peak. The sine table is built once per synth and
 * shared with its clips by pointer, so a clip can still be mixed after the synth is gone.
 */
#include "core/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/Log.h"

namespace {

constexpr std::size_t sineTableSize = 1024;
constexpr float rate = static_cast<float>(SoundSynth::sampleRate);

std::size_t Samples(float seconds) { return seconds > 0.0f ? static_cast<std::size_t>(seconds * rate + 0.5f) : 0; }

using Note = SoundSynth::Note;
using Wave = SoundSynth::Wave;

void Mix(const Note& note, const std::vector<float>& sineTable, std::vector<float>& buffer, bool wrap,
         unsigned noiseSeed) {
    const std::size_t first = Samples(note.start);
    // Hold and attack last at least one sample each, because both are divisors below.
    const std::size_t held = std::max<std::size_t>(Samples(note.length), 1);
    const std::size_t total = held + Samples(note.release);
    const std::size_t attack = std::max<std::size_t>(Samples(note.attack), 1);
    const std::size_t releaseSamples = total - held;

    // Pitch glides by a constant ratio per sample, and the level falls the same way.
    const float glide = note.pitchEnd > 0.0f && note.pitch > 0.0f
                            ? std::pow(note.pitchEnd / note.pitch, 1.0f / static_cast<float>(held))
                            : 1.0f;
    const float fall = std::exp(-note.decay / rate);

    // Pitches stay far below the sample rate, so the phase never gains a whole turn in one sample.
    float step = note.pitch / rate;
    float phase = 0.0f;
    float level = 1.0f;
    float rise = 0.0f;
    float fade = 1.0f;
    const float riseStep = 1.0f / static_cast<float>(attack);
    const float fadeStep = releaseSamples > 0 ? 1.0f / static_cast<float>(releaseSamples) : 0.0f;
    float filtered = 0.0f;
    std::uint32_t noise = noiseSeed * 2654435761u + 0x9e3779b9u;

    // Plain pointers and no library calls in the loop: the game starts in debug builds too.
    float* const out = buffer.data();
    const std::size_t size = buffer.size();
    const float* const table = sineTable.data();
    const float tableSize = static_cast<float>(sineTableSize);
    const float gain = note.gain;
    const Wave wave = note.wave;

    // Render turns away a length of 0, so the remainder is defined. A note that starts past the
    // loop's end begins at the matching place inside it.
    std::size_t at = wrap ? first % size : first;
    for (std::size_t i = 0; i < total; ++i, ++at) {
        if (at >= size) {
            if (!wrap) break;
            at = 0;
        }

        float value = 0.0f;
        switch (wave) {
            case Wave::Sine: {
                const float position = phase * tableSize;
                const auto index = static_cast<std::size_t>(position);
                // The phase stays below 1, so index is at most 1023 and index + 1 at most reaches
                // the table's extra last entry.
                value = table[index] + (table[index + 1] - table[index]) * (position - static_cast<float>(index));
                break;
            }
            case Wave::Triangle: {
                const float offset = phase - 0.5f;
                value = 4.0f * (offset < 0.0f ? -offset : offset) - 1.0f;
                break;
            }
            case Wave::Square: value = phase < 0.5f ? 0.5f : -0.5f; break;
            case Wave::Saw: value = (2.0f * phase - 1.0f) * 0.6f; break;
            case Wave::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const float white = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                // The step is the cut-off divided by the sample rate, so this is the share of the
                // gap to the new noise value that the filter closes per sample. At 1 the noise
                // passes unfiltered, and more would overshoot.
                const float cut = 2.0f * std::numbers::pi_v<float> * step;
                filtered += (cut < 1.0f ? cut : 1.0f) * (white - filtered);
                value = filtered;
                break;
            }
        }

        out[at] += value * level * (rise < 1.0f ? rise : 1.0f) * fade * gain;

        level *= fall;
        rise += riseStep;
        // The release loses an equal share per sample from full volume. The glide has ended by
        // then, but the decay goes on through it.
        if (i >= held) fade -= fadeStep;
        if (i < held) step *= glide;
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

std::vector<std::int16_t> MixAll(const std::vector<Note>& notes, const std::vector<float>& sineTable,
                                 std::size_t length, float peak, bool wrap) {
    std::vector<float> buffer(length, 0.0f);
    // Numbering the notes gives each noise its own sequence, and the same notes mix to the same
    // samples every time.
    unsigned seed = 1;
    for (const Note& note : notes) Mix(note, sineTable, buffer, wrap, seed++);

    float loudest = 0.0f;
    for (float value : buffer) loudest = std::max(loudest, std::fabs(value));
    // A sum that reaches 1.6 with a peak of 0.8 is halved. Silence takes scale 0 instead of
    // dividing by 0, and the clamp keeps the result within 16 bits.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;

    std::vector<std::int16_t> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(buffer[i] * scale * 32767.0f));
    }
    return samples;
}

std::shared_ptr<const std::vector<float>> MakeSineTable() {
    auto table = std::make_shared<std::vector<float>>(sineTableSize + 1);
    for (std::size_t i = 0; i <= sineTableSize; ++i) {
        (*table)[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / sineTableSize));
    }
    return table;
}

}  // namespace

SoundSynth::SoundSynth() : sineTable(MakeSineTable()) {}

// Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
float SoundSynth::Pitch(float semitones) { return 440.0f * std::exp2(semitones / 12.0f); }

platform::AudioClipRef SoundSynth::Render(std::string name, const std::vector<Note>& notes, float peak,
                                          float loopLength) const {
    const bool wrap = loopLength > 0.0f;
    std::size_t length = Samples(loopLength);
    if (!wrap) {
        for (const Note& note : notes) {
            // Rounds part by part just as Mix does; if the two differed, a note's tail could be
            // cut off.
            length = std::max(
                length, Samples(note.start) + std::max<std::size_t>(Samples(note.length), 1) + Samples(note.release));
        }
    }
    if (length == 0) {
        platform::LogWarning("Sound \"" + name + "\" has no notes; it is silent");
        return std::make_shared<const platform::AudioClip>(std::move(name), sampleRate, 1, std::vector<std::int16_t>{});
    }

    // Everything is captured by value and nothing through this, so neither the caller's notes nor
    // the synth has to live on.
    return std::make_shared<const platform::AudioClip>(
        std::move(name), sampleRate, 1, length,
        [notes, table = sineTable, length, peak, wrap] { return MixAll(notes, *table, length, peak, wrap); });
}
