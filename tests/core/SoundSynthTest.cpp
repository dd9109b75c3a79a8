/*
 * Renders short note lists and measures the resulting clips: length, loudest sample and silent
 * stretches. Loudest does the listening for the wave and loop tests, so they check level and
 * timing rather than exact samples.
 */
#include "core/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"

namespace {

using Note = SoundSynth::Note;
using Wave = SoundSynth::Wave;

// Covers the samples from `from` up to but not including `to`, cut to the clip's end. An empty
// range gives 0.
int Loudest(const platform::AudioClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int loudest = 0;
    const auto& samples = clip.Samples();
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        loudest = std::max(loudest, std::abs(int{samples[i]}));
    return loudest;
}

TEST(SoundSynthTest, PitchesAreEqualTempered) {
    EXPECT_FLOAT_EQ(SoundSynth::Pitch(0.0f), 440.0f);
    EXPECT_FLOAT_EQ(SoundSynth::Pitch(12.0f), 880.0f);
    // Three semitones up is 440 times 2 to the power 3/12.
    EXPECT_NEAR(SoundSynth::Pitch(3.0f), 523.25f, 0.01f);
}

TEST(SoundSynthTest, EveryWaveIsScaledToItsPeakAndLastsItsNotes) {
    const SoundSynth synth;
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        const auto clip = synth.Render(
            "note", {Note{.start = 0.1f, .length = 0.2f, .pitch = 440.0f, .wave = wave, .release = 0.1f}}, 0.5f);
        EXPECT_EQ(clip->SampleRate(), SoundSynth::sampleRate);
        EXPECT_EQ(clip->Channels(), 1);
        // The length is start, length and release together: 0.1 + 0.2 + 0.1.
        EXPECT_NEAR(clip->Length(), 0.4, 0.001);
        EXPECT_NEAR(Loudest(*clip), 0.5 * 32767, 2);
        EXPECT_EQ(Loudest(*clip, 0, SoundSynth::sampleRate / 10), 0) << "silent before the note starts";
    }
}

TEST(SoundSynthTest, ALoopIsExactlyItsLengthAndTailsWrapToItsStart) {
    const SoundSynth synth;
    // This note rings until 1.2 seconds, so in a one-second loop its last 0.2 seconds must land at
    // the beginning.
    const Note late{.start = 0.9f, .length = 0.2f, .pitch = 330.0f, .release = 0.1f};
    const auto looped = synth.Render("loop", {late}, 0.8f, 1.0f);
    const auto plain = synth.Render("plain", {late}, 0.8f);

    EXPECT_EQ(looped->FrameCount(), static_cast<std::size_t>(SoundSynth::sampleRate));
    EXPECT_GT(Loudest(*looped, 0, SoundSynth::sampleRate / 10), 0);
    EXPECT_NEAR(plain->Length(), 1.2, 0.001);
}

TEST(SoundSynthTest, NoNotesGiveASilentClipAndSaySo) {
    platform::LogCapture log;
    const auto clip = SoundSynth().Render("nothing", {});
    EXPECT_EQ(clip->FrameCount(), 0u);
    EXPECT_TRUE(log.Contains("\"nothing\" has no notes"));
}

}  // namespace
