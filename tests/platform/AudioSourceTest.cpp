/*
 * Checks how an audio source turns play, stop and volume calls into events on an output, with no
 * sound device involved. Each test gets a fresh scene whose Speaker node holds a source that plays
 * into a recording output. That output is given the scene's clock, so clips run out as frames are
 * stepped, not as real time passes. The tests act on the source or its node, then read back the
 * recorded events, or the captured log where a call is refused.
 */
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

using Kind = platform::AudioEvent::Kind;

// A silent clip of the given length, enough for the recording output to time it.
platform::AudioClipRef Clip(const std::string& name, double seconds) {
    // At 1000 samples a second in one channel a frame is a millisecond: 0.5 seconds gives 500 zero
    // samples.
    const auto frames = static_cast<std::size_t>(seconds * 1000.0);
    return std::make_shared<const platform::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(frames));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs whole frames until the game clock has moved on by at least the given time, so it may
    // overshoot by part of a frame.
    void Step(double seconds) {
        const platform::Ticks end = scene.GetClock().GameTicks() + platform::SecondsToTicks(seconds);
        while (scene.GetClock().GameTicks() < end) scene.AdvanceFrame();
    }

    // Declaration order matters: the output needs the scene's clock, the node needs the scene, and
    // the source needs both node and output.
    platform::Scene scene;
    std::shared_ptr<platform::RecordingAudioOutput> output =
        std::make_shared<platform::RecordingAudioOutput>(scene.GetClock());
    platform::Node& node = scene.Root().AddChild("Speaker");
    platform::AudioSource& source = node.AddComponent<platform::AudioSource>(output);
};

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndAllFollowTheVolume) {
    source.clip = Clip("theme", 4.0);
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(Clip("chime", 0.5), 0.5f);

    const auto plays = output->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].voice, plays[1].voice);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FALSE(plays[1].loop);
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);

    // Dropping the earlier events leaves just those that the volume change causes, one for each
    // sounding voice.
    output->ClearEvents();
    source.SetVolume(1.0f);
    ASSERT_EQ(output->Events().size(), 2u);
    EXPECT_FLOAT_EQ(output->Events()[0].volume, 1.0f);
    // The one-shot keeps its own scale of 0.5 under the new source volume: 1.0 * 0.5.
    EXPECT_FLOAT_EQ(output->Events()[1].volume, 0.5f);
    // The sounding voices are adjusted in place; a new play would start the clips over.
    EXPECT_TRUE(output->Plays().empty());
}

TEST_F(AudioSourceTest, PlayingLastsTheClipUnlessItLoops) {
    struct Case {
        bool loop;
        bool playingAfterTwoSeconds;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        source.clip = Clip("tune", 1.0);
        source.loop = c.loop;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        Step(2.0);
        EXPECT_EQ(source.IsPlaying(), c.playingAfterTwoSeconds) << c.loop;
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, StopSilencesEverythingAndDeactivatingStops) {
    source.clip = Clip("theme", 4.0);
    source.Play();
    source.PlayOneShot(Clip("chime", 2.0));
    source.PlayOneShot(Clip("bell", 2.0));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    std::size_t stops = 0;
    for (const auto& event : output->Events()) stops += event.kind == Kind::Stop ? 1 : 0;
    // One stop for the main clip and one for each of the two one-shots.
    EXPECT_EQ(stops, 3u);

    source.PlayOneShot(Clip("chime", 2.0));
    node.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, RefusesToPlayWhenInactiveOrWithoutAClip) {
    platform::LogCapture log;
    source.Play();
    source.PlayOneShot(nullptr);
    node.SetActive(false);
    source.clip = Clip("theme", 1.0);
    source.Play();
    source.PlayOneShot(Clip("chime", 1.0));
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());

    EXPECT_TRUE(output->Events().empty());
    // One line for each refusal: two calls without a clip, two on the inactive node, and the NaN
    // volume.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains("MainScene/Speaker is inactive: Play of \"theme\" plays nothing"));
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, TooManyOneShotsTakeTheOldestVoice) {
    std::vector<platform::AudioOutput::Voice> voices;
    // The bound is inclusive, so this plays one more than the limit, and no time passes to let an
    // earlier shot end.
    for (std::size_t i = 0; i <= platform::AudioSource::maxOneShots; ++i) {
        source.PlayOneShot(Clip("shot" + std::to_string(i), 5.0));
        voices.push_back(output->Plays().back().voice);
    }
    EXPECT_EQ(voices.back(), voices.front());
    for (std::size_t i = 1; i < platform::AudioSource::maxOneShots; ++i) EXPECT_NE(voices[i], voices.front());

    // Six seconds outlast the five-second shots, so the next one-shot finds them ended and goes to
    // the first voice again.
    Step(6.0);
    source.PlayOneShot(Clip("later", 1.0));
    EXPECT_EQ(output->Plays().back().voice, voices.front());
}

TEST_F(AudioSourceTest, VolumesStayBetweenSilenceAndFull) {
    for (const auto& [given, kept] : {std::pair{1.5f, 1.0f}, std::pair{-0.5f, 0.0f}, std::pair{0.3f, 0.3f}}) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.Volume(), kept) << given;
    }
    source.SetVolume(0.5f);
    source.PlayOneShot(Clip("loud", 1.0), 4.0f);
    // 0.5 * 4.0 would be 2.0, so the product is held to 1.0 as well, not just the source's volume.
    EXPECT_FLOAT_EQ(output->Plays().back().volume, 1.0f);
}

}  // namespace
