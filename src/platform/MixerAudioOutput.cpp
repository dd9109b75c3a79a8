#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
// device closes, and a quit should not wait for sound that was never heard.
constexpr int dummyBufferFrames = 128;
// The worker makes sounds ahead of their use: it takes only what the game's thread leaves idle,
// so that it never slows the start, even on one core.
constexpr int workerNiceness = 19;

int MixerVolume(float volume) {
    const float clamped = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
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

// A clip in the device's format: the sound and the mixer's chunk over it; no chunk, with the
// reason, when it cannot be converted.
struct Conversion {
    std::vector<std::uint8_t> sound;
    Mix_Chunk* chunk = nullptr;
    std::string problem;
};

// Converted into a buffer of exactly the device's size: SDL_mixer's own loader keeps a buffer
// several times larger, and every clip of the game is converted ahead. A second of sound at a
// time, so that the worker stops soon when the game ends; a stopped conversion gives nothing.
Conversion Convert(const AudioClip& clip, const std::stop_token& stop = {}) {
    if (clip.FrameCount() == 0) return {};
    const auto failed = [&clip](const char* error) {
        return Conversion{{}, nullptr,
                          "Audio clip \"" + clip.Name() + "\" cannot be converted for the audio device (" + error +
                              "); it stays silent"};
    };
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return failed(Mix_GetError());
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(), format,
                           static_cast<Uint8>(channels), rate);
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
        conversion.sound.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, conversion.sound.data(), static_cast<int>(conversion.sound.size()));
        conversion.sound.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    }
    SDL_FreeAudioStream(stream);
    if (conversion.sound.empty()) return failed(SDL_GetError());
    conversion.chunk = Mix_QuickLoad_RAW(conversion.sound.data(), static_cast<Uint32>(conversion.sound.size()));
    if (conversion.chunk == nullptr) return failed(Mix_GetError());
    return conversion;
}

}  // namespace

struct MixerAudioOutput::Impl {
    struct Channel {
        std::string owner;
        bool open = false;
        // A clip asked for before the worker had converted it: it starts when the worker has.
        std::optional<AudioClipRef> waiting;
        float volume = 1.0f;
        bool loop = false;
    };
    struct Converted {
        AudioClipRef clip;  // keeps the key's address from being reused
        Conversion sound;   // its problem is said once, on the game's thread, at the first play
    };

    bool subsystemStarted = false;
    bool deviceOpen = false;
    bool playFailureLogged = false;
    std::vector<Voice> freeChannels;

    // The game's thread and the worker share these.
    mutable std::mutex lock;
    std::vector<Channel> channels;
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::unordered_set<const AudioClip*> queued;  // prepared, not yet converted
    std::string unloggedPlayFailure;              // the worker's, logged by the game's thread

    // Last, so that it stops before anything it uses goes.
    std::jthread worker;

    // Starts SDL's audio and opens its device; what went wrong, or nothing.
    std::string Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return "the audio system could not start (" + std::string(SDL_GetError()) + ")";
        const char* driver = SDL_GetCurrentAudioDriver();
        const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
        if (Mix_OpenAudio(deviceRate, MIX_DEFAULT_FORMAT, deviceChannels, dummy ? dummyBufferFrames : deviceBufferFrames) != 0) {
            std::string problem = "the audio device could not be opened (" + std::string(Mix_GetError()) + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return problem;
        }
        subsystemStarted = true;
        deviceOpen = true;
        Mix_AllocateChannels(0);
        return {};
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
        return deviceOpen;
    }

    // What went wrong starting it, or nothing.
    std::string Start(Voice voice, Mix_Chunk* chunk, const std::string& clipName, float volume, bool loop) {
        Mix_Volume(voice, MixerVolume(volume));
        if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) >= 0) return {};
        return "Audio output: \"" + clipName + "\" could not be played for " +
               channels[static_cast<std::size_t>(voice)].owner + " (" + std::string(Mix_GetError()) +
               "); later failures are not logged";
    }

    void NotePlayFailure(std::string problem) {
        if (problem.empty() || playFailureLogged) return;
        playFailureLogged = true;
        LogWarning(problem);
    }

    // The worker: each prepared clip made, converted, and started on the voices waiting for it.
    void MakeReady(std::stop_token stop, const std::vector<AudioClipRef>& clips) {
        // Per thread on Linux: only the worker is lowered. Failing that, it runs at the game's priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), workerNiceness);
        for (const AudioClipRef& clip : clips) {
            if (stop.stop_requested()) return;
            Conversion conversion = platform::Convert(*clip, stop);
            Mix_Chunk* const chunk = conversion.chunk;
            const std::lock_guard held(lock);
            queued.erase(clip.get());
            chunks.emplace(clip.get(), Converted{clip, std::move(conversion)});
            for (std::size_t voice = 0; voice < channels.size(); ++voice) {
                Channel& channel = channels[voice];
                if (!channel.waiting || channel.waiting->get() != clip.get()) continue;
                channel.waiting.reset();
                if (chunk == nullptr) continue;
                std::string problem = Start(static_cast<Voice>(voice), chunk, clip->Name(),
                                            channel.volume, channel.loop);
                if (unloggedPlayFailure.empty()) unloggedPlayFailure = std::move(problem);
            }
        }
    }

    // Null for a clip that cannot be converted; that is logged once, then it stays silent.
    Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
        auto found = chunks.find(clip.get());
        if (found == chunks.end()) {
            found = chunks.emplace(clip.get(), Converted{clip, platform::Convert(*clip)}).first;
        }
        std::string& problem = found->second.sound.problem;
        if (!problem.empty()) LogWarning(std::exchange(problem, {}));
        return found->second.sound.chunk;
    }
};

MixerAudioOutput::MixerAudioOutput() : impl(std::make_unique<Impl>()) {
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
    if (impl->worker.joinable()) {
        impl->worker.request_stop();
        impl->worker.join();
    }
    if (impl->deviceOpen) {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : impl->chunks) {
            if (converted.sound.chunk != nullptr) Mix_FreeChunk(converted.sound.chunk);
        }
        Mix_CloseAudio();
    }
    if (impl->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioOutput::IsOpen() const { return impl->deviceOpen; }

AudioOutput::Voice MixerAudioOutput::OpenVoice(std::string owner) {
    const std::lock_guard held(impl->lock);
    Voice voice;
    if (impl->freeChannels.empty()) {
        voice = static_cast<Voice>(impl->channels.size());
        impl->channels.emplace_back();
        if (impl->deviceOpen) Mix_AllocateChannels(static_cast<int>(impl->channels.size()));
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
    if (impl->deviceOpen) Mix_HaltChannel(voice);
    impl->channels[static_cast<std::size_t>(voice)] = Impl::Channel{};
    impl->freeChannels.push_back(voice);
}

void MixerAudioOutput::Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) {
    const std::lock_guard held(impl->lock);
    impl->NotePlayFailure(std::exchange(impl->unloggedPlayFailure, {}));
    if (!impl->Usable(voice, "Play")) return;
    if (!clip) {
        LogWarning("Audio output: Play on voice " + std::to_string(voice) + " without a clip");
        return;
    }
    Impl::Channel& channel = impl->channels[static_cast<std::size_t>(voice)];
    channel.waiting.reset();
    if (impl->queued.contains(clip.get())) {
        Mix_HaltChannel(voice);
        channel.waiting = clip;
        channel.volume = volume;
        channel.loop = loop;
        return;
    }
    Mix_Chunk* chunk = impl->ChunkFor(clip);
    if (chunk == nullptr) return;
    impl->NotePlayFailure(impl->Start(voice, chunk, clip->Name(), volume, loop));
}

void MixerAudioOutput::Stop(Voice voice) {
    const std::lock_guard held(impl->lock);
    if (!impl->Usable(voice, "Stop")) return;
    impl->channels[static_cast<std::size_t>(voice)].waiting.reset();
    Mix_HaltChannel(voice);
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
    const std::lock_guard held(impl->lock);
    if (!impl->Usable(voice, "SetVolume")) return;
    impl->channels[static_cast<std::size_t>(voice)].volume = volume;
    Mix_Volume(voice, MixerVolume(volume));
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
    const std::lock_guard held(impl->lock);
    if (!impl->deviceOpen || !impl->IsVoice(voice)) return false;
    return impl->channels[static_cast<std::size_t>(voice)].waiting.has_value() || Mix_Playing(voice) != 0;
}

void MixerAudioOutput::Prepare(std::vector<AudioClipRef> clips) {
    // One worker for the output's life: the game prepares its clips once.
    if (!impl->deviceOpen || impl->worker.joinable()) return;
    std::vector<AudioClipRef> work;
    {
        const std::lock_guard held(impl->lock);
        for (AudioClipRef& clip : clips) {
            if (clip && !impl->chunks.contains(clip.get()) && impl->queued.insert(clip.get()).second) {
                work.push_back(std::move(clip));
            }
        }
    }
    impl->worker = std::jthread([impl = impl.get(), work = std::move(work)](std::stop_token stop) {
        impl->MakeReady(stop, work);
    });
}

}  // namespace platform
