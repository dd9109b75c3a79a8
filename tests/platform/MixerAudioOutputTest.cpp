/*
 * Checks the SDL mixer output against what a device would receive. Some tests use SDL's disk
 * driver, which writes the mixed sound to a file, and compare that with the clip converted
 * separately; others use the dummy driver, or ask for a device that is not there. The driver is
 * chosen through environment variables, so these must be set before the output is made. The device
 * and the clip-making worker run on their own threads, so tests poll with a deadline instead of
 * assuming timing.
 */
#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace {

// One second of a sawtooth that climbs from -10000 to 9600 every 50 samples: 49 * 400 - 10000 =
// 9600.
platform::AudioClipRef Tone() {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i % 50) * 400 - 10000);
    return std::make_shared<const platform::AudioClip>("tone", 22050, 1, std::move(samples));
}

// Sets an environment variable for one test and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        // The value is copied because the setenv below may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Just the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

// What reaches the device: SDL's disk driver writes every buffer the output mixes to a file.
class DeviceRecording {
public:
    // The process id in the name keeps test processes that run side by side from writing to the
    // same file.
    DeviceRecording()
        : file(std::filesystem::temp_directory_path() /
               ("wispwhirl-mixer-" + std::to_string(getpid()) + ".raw")),
          driver("SDL_AUDIODRIVER", "disk"), path("SDL_DISKAUDIOFILE", file.c_str()) {}
    ~DeviceRecording() { std::filesystem::remove(file); }
    DeviceRecording(const DeviceRecording&) = delete;
    DeviceRecording& operator=(const DeviceRecording&) = delete;

    // Until the device has written `bytes` more: its thread keeps its own time on a busy machine.
    void WaitForMore(std::uintmax_t bytes) const {
        // Measured from the size at the time of the call, not from the start of the file.
        const std::uintmax_t from = Written();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Running into the deadline is not reported here; the caller's checks on the recording
        // then have to fail.
        while (Written() < from + bytes && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The samples written, read once the output that wrote them is gone.
    std::vector<std::int16_t> Samples() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The division drops an odd last byte, and the copy below takes whole samples only.
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

private:
    std::uintmax_t Written() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        // Before the device has made the file there is no size to read, which counts as nothing
        // written.
        return error ? 0 : size;
    }

    // Must be declared before the variables: members are built in this order, and path takes its
    // value from file.
    std::filesystem::path file;
    ScopedVariable driver;
    ScopedVariable path;
};

// The clip as the device's 44.1 kHz stereo, at a mixing volume out of 128, as SDL mixes it.
std::vector<std::int16_t> AsDevice(const platform::AudioClip& clip, int volume) {
    // Converts from mono at the clip's rate to stereo at 44100, so a 22050 Hz clip gives about
    // four output samples for each of its own.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip.SampleRate(), AUDIO_S16SYS, 2, 44100);
    SDL_AudioStreamPut(stream, clip.Samples().data(), static_cast<int>(clip.Samples().size() * sizeof(std::int16_t)));
    // Without the flush the converter may hold back the clip's last samples, waiting for more
    // input.
    SDL_AudioStreamFlush(stream);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
    SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(std::int16_t)));
    SDL_FreeAudioStream(stream);
    // A volume of 64 out of 128 halves a sample, 9000 to 4500. The division truncates toward zero,
    // and the comparison is exact, so rounding matters.
    for (std::int16_t& sample : samples) sample = static_cast<std::int16_t>(sample * volume / SDL_MIX_MAXVOLUME);
    return samples;
}

// Two of the device's buffers of 1024 stereo frames: what it writes after a voice has ended.
constexpr std::uintmax_t twoBuffers = 2 * 1024 * 2 * sizeof(std::int16_t);

// Gives the index of the first sample that is not zero, or the size of the recording if it is
// silent throughout.
std::size_t FirstSound(const std::vector<std::int16_t>& samples) {
    return static_cast<std::size_t>(std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }) -
                                    samples.begin());
}

// Returns when the voice ends or after 20 seconds, so callers check IsPlaying again themselves.
void WaitWhilePlaying(const platform::MixerAudioOutput& output, platform::AudioOutput::Voice voice) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A short clip, not silent in its first sample, so that where it starts in the recording shows.
platform::AudioClipRef Chirp(std::size_t frames) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Runs from 9000 to 39 * 500 + 9000 = 28500, inside the 16-bit range and at no point zero.
        samples[i] = static_cast<std::int16_t>(9000 + static_cast<int>(i % 40) * 500);
    }
    return std::make_shared<const platform::AudioClip>("chirp", 22050, 1, std::move(samples));
}

TEST(MixerAudioOutputTest, TheDeviceHearsAClipOnceAtItsVolumeThenSilence) {
    const DeviceRecording recording;
    const platform::AudioClipRef chirp = Chirp(2205);
    {
        platform::MixerAudioOutput output;
        ASSERT_TRUE(output.IsOpen());
        const auto voice = output.OpenVoice("effect");
        output.Play(voice, chirp, 0.5f, false);
        WaitWhilePlaying(output, voice);
        ASSERT_FALSE(output.IsPlaying(voice));
        recording.WaitForMore(twoBuffers);
    }
    const std::vector<std::int16_t> heard = recording.Samples();
    // A volume of 0.5 is 64 on SDL's scale of 128.
    const std::vector<std::int16_t> expected = AsDevice(*chirp, 64);
    const std::size_t start = FirstSound(heard);
    // Also guards the iterator sums below: in a recording without any sound, start equals its size
    // and the test ends here.
    ASSERT_LT(start + expected.size(), heard.size()) << "the clip and some silence after it were written";
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin() + static_cast<std::ptrdiff_t>(start)));
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(start + expected.size()), heard.end(),
                            [](std::int16_t s) { return s == 0; }));
}

TEST(MixerAudioOutputTest, ALoopingClipRepeatsWithoutASeamUntilStopped) {
    const DeviceRecording recording;
    // 441 frames at 22050 Hz last 20 milliseconds, so several loops take little time.
    const platform::AudioClipRef chirp = Chirp(441);
    const std::vector<std::int16_t> once = AsDevice(*chirp, SDL_MIX_MAXVOLUME);
    constexpr std::size_t loops = 6;
    {
        platform::MixerAudioOutput output;
        ASSERT_TRUE(output.IsOpen());
        const auto voice = output.OpenVoice("music");
        output.Play(voice, chirp, 1.0f, true);
        // A few loops more than counted: the buffer under way when it started, and the file's own.
        recording.WaitForMore((loops + 3) * once.size() * sizeof(std::int16_t));
        EXPECT_TRUE(output.IsPlaying(voice));
        output.Stop(voice);
        recording.WaitForMore(twoBuffers);
    }
    const std::vector<std::int16_t> heard = recording.Samples();
    const std::size_t start = FirstSound(heard);
    std::size_t repeats = 0;
    // Steps by exactly one clip length and ends at the first mismatch, so a single extra or
    // missing sample between loops stops the count.
    for (std::size_t at = start; at + once.size() <= heard.size() &&
                                 std::equal(once.begin(), once.end(), heard.begin() + static_cast<std::ptrdiff_t>(at));
         at += once.size()) {
        ++repeats;
    }
    // At least, not exactly: the device may write further loops before the stop takes effect.
    EXPECT_GE(repeats, loops);
    EXPECT_EQ(heard.back(), 0) << "silent once stopped";
}

TEST(MixerAudioOutputTest, PlaysLoopsAndStopsOnTheDevice) {
    ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    platform::MixerAudioOutput output;
    ASSERT_TRUE(output.IsOpen());

    const auto music = output.OpenVoice("music");
    const auto effect = output.OpenVoice("effect");
    EXPECT_NE(music, effect);
    output.Play(music, Tone(), 0.5f, true);
    output.Play(effect, Tone(), 1.0f, false);
    EXPECT_TRUE(output.IsPlaying(music));
    EXPECT_TRUE(output.IsPlaying(effect));

    output.Stop(music);
    EXPECT_FALSE(output.IsPlaying(music));
    output.CloseVoice(effect);
    EXPECT_FALSE(output.IsPlaying(effect));
    // The number of a closed voice is given out again by the next OpenVoice.
    EXPECT_EQ(output.OpenVoice("again"), effect);
}

// Each way of finding no sound card: the asked driver is not there, or the sound library finds
// no card (and would say so on standard error, line after line).
TEST(MixerAudioOutputTest, WithoutADeviceItFallsBackToTheDummyDriverQuietlySayingSoOnce) {
    struct Case {
        const char* driver;
        const char* card;
    };
    for (const Case c : {Case{"no-such-driver", ""}, Case{"alsa", "wispwhirl-no-such-card"}}) {
        SCOPED_TRACE(c.driver);
        ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
        ScopedVariable card("ALSA_CARD", c.card);
        platform::LogCapture log;
        // Capture has to begin before the output is made, since the constructor opens the device
        // and reports the failure.
        testing::internal::CaptureStderr();
        auto output = std::make_unique<platform::MixerAudioOutput>();
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains("Sound is off")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("playing to SDL's dummy driver in silence")) << log.Lines()[0];
        // Exact equality proves that the warning is all that was printed, with no lines from the
        // sound library around it.
        EXPECT_EQ(printed, "[warning] " + log.Lines()[0] + "\n");
        ASSERT_TRUE(output->IsOpen());

        const auto voice = output->OpenVoice("music");
        output->Play(voice, Tone(), 1.0f, true);
        EXPECT_TRUE(output->IsPlaying(voice));
        output->Stop(voice);
        EXPECT_FALSE(output->IsPlaying(voice));
        // Playing into the fallback adds no further warning.
        EXPECT_EQ(log.Lines().size(), 1u);
        // The output must be gone before the hint is checked, because the check is on what it
        // leaves behind.
        output.reset();
        // SDL_GetHint falls back to the environment variable when no hint is set, so a leftover
        // override to the dummy driver would show here.
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), c.driver) << "the driver asked for is asked for again";
    }
}

TEST(MixerAudioOutputTest, UnknownVoicesAreRefused) {
    ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    platform::LogCapture log;
    platform::MixerAudioOutput output;

    // No voice has been opened, so 7 is as unknown as -1.
    output.Play(7, Tone(), 1.0f, false);
    output.CloseVoice(-1);
    EXPECT_FALSE(output.IsPlaying(7));
    // Play and CloseVoice log a line each; asking IsPlaying about an unknown voice just answers
    // false.
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The worker is held on a prepared clip until the test lets it go: what is asked for meanwhile
// waits and counts as playing, a stop while waiting holds, and the clip is made once.
TEST(MixerAudioOutputTest, APreparedClipPlayedBeforeTheWorkerMadeItStartsWhenItHas) {
    ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    platform::MixerAudioOutput output;
    ASSERT_TRUE(output.IsOpen());
    std::promise<void> letGo;
    // The clip's function captures this by copy, which a shared_future allows and a plain future
    // does not.
    const std::shared_future<void> released = letGo.get_future().share();
    // Atomic because the worker raises it while the test thread reads it.
    std::atomic<int> makes{0};
    // The length of 22050 frames is given up front and the samples come from the function later;
    // Tone supplies exactly that many.
    const auto held = std::make_shared<const platform::AudioClip>("held", 22050, 1, 22050, [&makes, released] {
        released.wait();
        ++makes;
        return Tone()->Samples();
    });

    const auto music = output.OpenVoice("music");
    const auto effect = output.OpenVoice("effect");
    // The same clip is listed twice here and played twice below, yet the count at the end must be
    // one.
    output.Prepare({held, held, Tone()});
    output.Play(music, held, 0.5f, true);
    output.Play(effect, held, 1.0f, false);
    EXPECT_TRUE(output.IsPlaying(music));
    EXPECT_TRUE(output.IsPlaying(effect));
    // Stops a voice whose sound has not begun: the waiting play has to be dropped, or it would
    // start once the clip is made.
    output.Stop(effect);
    EXPECT_FALSE(output.IsPlaying(effect));
    EXPECT_FALSE(output.IsSounding(music)) << "nothing sounds before the clip is made";

    // Releases the worker. From here the music voice should begin by itself, with no second Play.
    letGo.set_value();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!output.IsSounding(music) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(output.IsSounding(music));
    EXPECT_TRUE(output.IsPlaying(music));
    EXPECT_FALSE(output.IsSounding(effect)) << "the stopped voice stays stopped";
    EXPECT_EQ(makes, 1);
    // No polling this time: with the samples at hand, Play starts the sound before it returns.
    output.Play(effect, held, 1.0f, false);
    EXPECT_TRUE(output.IsSounding(effect)) << "once made, a clip plays at once";
}

}  // namespace
