#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;
// Nobody hears the dummy driver, so its buffer can be short: SDL waits two buffers' time when a
// device closes, and a quit should not wait for sound that was never heard. A hundredth of a
// second: the driver keeps time in whole milliseconds, and so keeps a card's pace.
constexpr int dummyBufferFrames = deviceRate / 100;
// The worker makes sounds ahead of their use: it takes only what the game's thread leaves idle,
// so that it never slows the start, even on one core.
constexpr int workerNiceness = 19;

int MixVolume(float volume) {
    const float clamped = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * SDL_MIX_MAXVOLUME));
}

// Standard error goes nowhere while one lives; the game's own log lines are not written meanwhile.
class QuietStandardError {
public:
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

// A clip in the device's format, or why it cannot be: the reason is said once, on the game's
// thread, at its first play.
struct Conversion {
    std::vector<std::int16_t> sound;
    std::string problem;
};

// A second of sound at a time, so that the worker stops soon when the game ends; a stopped
// conversion gives nothing.
Conversion Convert(const AudioClip& clip, const SDL_AudioSpec& device, const std::stop_token& stop = {}) {
    if (clip.FrameCount() == 0) return {};
    const auto failed = [&clip](const char* error) {
        return Conversion{{},
                          "Audio clip \"" + clip.Name() + "\" cannot be converted for the audio device (" + error +
                              "); it stays silent"};
    };
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                                                 device.format, device.channels, device.freq);
    if (stream == nullptr) return failed(SDL_GetError());
    const std::vector<std::int16_t>& samples = clip.Samples();
    const std::size_t step = static_cast<std::size_t>(clip.SampleRate() * clip.Channels());
    bool put = true;
    for (std::size_t at = 0; put && at < samples.size() && !stop.stop_requested(); at += step) {
        const std::size_t count = std::min(step, samples.size() - at);
        put = SDL_AudioStreamPut(stream, samples.data() + at, static_cast<int>(count * sizeof samples[0])) == 0;
    }
    Conversion conversion;
    if (stop.stop_requested()) {
        SDL_FreeAudioStream(stream);
        return conversion;
    }
    if (put && SDL_AudioStreamFlush(stream) == 0) {
        const auto bytes = static_cast<std::size_t>(SDL_AudioStreamAvailable(stream));
        conversion.sound.resize(bytes / sizeof conversion.sound[0]);
        const int got = SDL_AudioStreamGet(stream, conversion.sound.data(),
                                           static_cast<int>(conversion.sound.size() * sizeof conversion.sound[0]));
        conversion.sound.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof conversion.sound[0] : 0);
    }
    SDL_FreeAudioStream(stream);
    if (conversion.sound.empty()) return failed(SDL_GetError());
    return conversion;
}

}  // namespace

struct MixerAudioOutput::Impl {
    struct Channel {
        std::string owner;
        bool open = false;
        // What sounds, and how far it has got, in samples; none when the voice is silent.
        const std::vector<std::int16_t>* sound = nullptr;
        std::size_t at = 0;
        // A clip asked for before the worker had converted it: it starts when the worker has.
        std::optional<AudioClipRef> waiting;
        float volume = 1.0f;
        bool loop = false;
    };
    struct Converted {
        AudioClipRef clip;  // keeps the key's address from being reused
        Conversion sound;
    };

    bool subsystemStarted = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};  // the format the device opened with
    std::vector<Voice> freeChannels;

    // The game's thread, the worker and the device's callback share these.
    mutable std::mutex lock;
    std::vector<Channel> channels;
    // Entries stay until the output goes: a sounding voice points into them.
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::unordered_set<const AudioClip*> queued;  // prepared, not yet converted

    // Let go of when the output goes: a quit does not wait for sounds nobody will hear.
    std::jthread worker;

    bool DeviceOpen() const { return device != 0; }

    // Starts SDL's audio and opens its device; what went wrong, or nothing.
    std::string Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return "the audio system could not start (" + std::string(SDL_GetError()) + ")";
        const char* driver = SDL_GetCurrentAudioDriver();
        const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
        SDL_AudioSpec wanted{};
        wanted.freq = deviceRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = deviceChannels;
        wanted.samples = static_cast<Uint16>(dummy ? dummyBufferFrames : deviceBufferFrames);
        wanted.callback = [](void* self, Uint8* stream, int bytes) { static_cast<Impl*>(self)->Mix(stream, bytes); };
        wanted.userdata = this;
        // The card may run at its own rate and channel count; clips are converted to them.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device == 0) {
            std::string problem = "the audio device could not be opened (" + std::string(SDL_GetError()) + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return problem;
        }
        subsystemStarted = true;
        SDL_PauseAudioDevice(device, 0);
        return {};
    }

    // The device's thread: every sounding voice added in at its volume, clipped as SDL clips.
    void Mix(Uint8* stream, int bytes) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        const std::lock_guard held(lock);
        for (Channel& channel : channels) {
            std::size_t filled = 0;
            while (channel.sound != nullptr && filled < wanted) {
                const std::vector<std::int16_t>& sound = *channel.sound;
                const std::size_t count = std::min(wanted - filled, sound.size() - channel.at);
                SDL_MixAudioFormat(stream + filled * sizeof(std::int16_t),
                                   reinterpret_cast<const Uint8*>(sound.data() + channel.at), obtained.format,
                                   static_cast<Uint32>(count * sizeof(std::int16_t)), MixVolume(channel.volume));
                filled += count;
                channel.at += count;
                if (channel.at < sound.size()) continue;
                channel.at = 0;
                if (!channel.loop) channel.sound = nullptr;
            }
        }
    }

    // The lock is held by the caller from here on.
    bool IsVoice(Voice voice) const {
        return voice >= 0 && static_cast<std::size_t>(voice) < channels.size() &&
               channels[static_cast<std::size_t>(voice)].open;
    }

    bool Usable(Voice voice, const char* call) const {
        if (!IsVoice(voice)) {
            LogWarning(std::string("Audio output: ") + call + " on voice " + std::to_string(voice) +
                       ", which is not open");
            return false;
        }
        return DeviceOpen();
    }

    static void Start(Channel& channel, const std::vector<std::int16_t>& sound, float volume, bool loop) {
        channel.sound = &sound;
        channel.at = 0;
        channel.volume = volume;
        channel.loop = loop;
    }

    // The worker: each prepared clip made, converted, and started on the voices waiting for it.
    void MakeReady(std::stop_token stop, const std::vector<AudioClipRef>& clips) {
        // Per thread on Linux: only the worker is lowered. Failing that, it runs at the game's priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), workerNiceness);
        for (const AudioClipRef& clip : clips) {
            if (stop.stop_requested()) return;
            Conversion conversion = platform::Convert(*clip, obtained, stop);
            if (stop.stop_requested()) return;
            const std::lock_guard held(lock);
            queued.erase(clip.get());
            const Converted& converted = chunks.emplace(clip.get(), Converted{clip, std::move(conversion)}).first->second;
            for (Channel& channel : channels) {
                if (!channel.waiting || channel.waiting->get() != clip.get()) continue;
                channel.waiting.reset();
                if (!converted.sound.sound.empty()) Start(channel, converted.sound.sound, channel.volume, channel.loop);
            }
        }
    }

    // None for a clip that cannot be converted; that is logged once, then it stays silent. A clip
    // never prepared is converted with the lock let go, so that the device plays on meanwhile.
    const std::vector<std::int16_t>* SoundFor(const AudioClipRef& clip, std::unique_lock<std::mutex>& held) {
        auto found = chunks.find(clip.get());
        if (found == chunks.end()) {
            held.unlock();
            Conversion conversion = platform::Convert(*clip, obtained);
            held.lock();
            found = chunks.try_emplace(clip.get(), Converted{clip, std::move(conversion)}).first;
        }
        std::string& problem = found->second.sound.problem;
        if (!problem.empty()) LogWarning(std::exchange(problem, {}));
        return found->second.sound.sound.empty() ? nullptr : &found->second.sound.sound;
    }
};

MixerAudioOutput::MixerAudioOutput() : impl(std::make_shared<Impl>()) {
    std::string problem;
    {
        // Sound libraries print their own lines while they look for a device that is not there;
        // what went wrong is said once below instead.
        const QuietStandardError quiet;
        problem = impl->Open();
    }
    if (problem.empty()) return;
    // The dummy driver keeps every voice's timing as a card would, in silence.
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::optional<std::string> askedDriver = asked != nullptr ? std::optional<std::string>(asked) : std::nullopt;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const std::string dummyProblem = impl->Open();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (askedDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, askedDriver->c_str());
    if (dummyProblem.empty()) {
        LogWarning("Sound is off: " + problem + "; playing to SDL's dummy driver in silence");
    } else {
        LogWarning("Sound is off: " + problem + ", and SDL's dummy driver is not there either (" + dummyProblem + ")");
    }
}

MixerAudioOutput::~MixerAudioOutput() {
    // The worker stops at its next clip or second of sound; it owns what it still uses.
    if (impl->worker.joinable()) {
        impl->worker.request_stop();
        impl->worker.detach();
    }
    if (impl->DeviceOpen()) SDL_CloseAudioDevice(impl->device);
    if (impl->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioOutput::IsOpen() const { return impl->DeviceOpen(); }

AudioOutput::Voice MixerAudioOutput::OpenVoice(std::string owner) {
    const std::lock_guard held(impl->lock);
    Voice voice;
    if (impl->freeChannels.empty()) {
        voice = static_cast<Voice>(impl->channels.size());
        impl->channels.emplace_back();
    } else {
        voice = impl->freeChannels.back();
        impl->freeChannels.pop_back();
    }
    Impl::Channel& channel = impl->channels[static_cast<std::size_t>(voice)];
    channel = Impl::Channel{};
    channel.owner = std::move(owner);
    channel.open = true;
    return voice;
}

void MixerAudioOutput::CloseVoice(Voice voice) {
    const std::lock_guard held(impl->lock);
    if (!impl->IsVoice(voice)) {
        LogWarning("Audio output: CloseVoice on voice " + std::to_string(voice) + ", which is not open");
        return;
    }
    impl->channels[static_cast<std::size_t>(voice)] = Impl::Channel{};
    impl->freeChannels.push_back(voice);
}

void MixerAudioOutput::Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) {
    std::unique_lock held(impl->lock);
    if (!impl->Usable(voice, "Play")) return;
    if (!clip) {
        LogWarning("Audio output: Play on voice " + std::to_string(voice) + " without a clip");
        return;
    }
    Impl::Channel& channel = impl->channels[static_cast<std::size_t>(voice)];
    channel.waiting.reset();
    channel.sound = nullptr;
    channel.volume = volume;
    channel.loop = loop;
    if (impl->queued.contains(clip.get())) {
        channel.waiting = clip;
        return;
    }
    // Only the game's thread opens voices: the channel stands while SoundFor lets the lock go.
    if (const std::vector<std::int16_t>* sound = impl->SoundFor(clip, held)) Impl::Start(channel, *sound, volume, loop);
}

void MixerAudioOutput::Stop(Voice voice) {
    const std::lock_guard held(impl->lock);
    if (!impl->Usable(voice, "Stop")) return;
    Impl::Channel& channel = impl->channels[static_cast<std::size_t>(voice)];
    channel.waiting.reset();
    channel.sound = nullptr;
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
    const std::lock_guard held(impl->lock);
    if (!impl->Usable(voice, "SetVolume")) return;
    impl->channels[static_cast<std::size_t>(voice)].volume = volume;
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
    const std::lock_guard held(impl->lock);
    if (!impl->DeviceOpen() || !impl->IsVoice(voice)) return false;
    const Impl::Channel& channel = impl->channels[static_cast<std::size_t>(voice)];
    return channel.waiting.has_value() || channel.sound != nullptr;
}

bool MixerAudioOutput::IsSounding(Voice voice) const {
    const std::lock_guard held(impl->lock);
    return impl->DeviceOpen() && impl->IsVoice(voice) && impl->channels[static_cast<std::size_t>(voice)].sound != nullptr;
}

void MixerAudioOutput::Prepare(std::vector<AudioClipRef> clips) {
    // One worker for the output's life: the game prepares its clips once.
    if (!impl->DeviceOpen() || impl->worker.joinable()) return;
    std::vector<AudioClipRef> work;
    {
        const std::lock_guard held(impl->lock);
        for (AudioClipRef& clip : clips) {
            if (clip && !impl->chunks.contains(clip.get()) && impl->queued.insert(clip.get()).second) {
                work.push_back(std::move(clip));
            }
        }
    }
    impl->worker = std::jthread([impl = impl, work = std::move(work)](std::stop_token stop) {
        impl->MakeReady(stop, work);
    });
}

}  // namespace platform
