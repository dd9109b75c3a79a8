#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;

int MixerVolume(float volume) {
    const float clamped = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A WAV image of the clip, so that SDL_mixer converts it to whatever format the device opened with.
std::vector<std::uint8_t> WavImage(const AudioClip& clip) {
    const auto dataSize = static_cast<std::uint32_t>(clip.Samples().size() * sizeof(std::int16_t));
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    for (char c : {'R', 'I', 'F', 'F'}) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLittleEndian(bytes, 36 + dataSize, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char c : {'d', 'a', 't', 'a'}) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : clip.Samples()) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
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

}  // namespace

struct MixerAudioOutput::Impl {
    struct Channel {
        std::string owner;
        bool open = false;
    };
    struct Converted {
        AudioClipRef clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk;
    };

    bool subsystemStarted = false;
    bool deviceOpen = false;
    bool playFailureLogged = false;
    std::vector<Channel> channels;
    std::vector<Voice> freeChannels;
    std::unordered_map<const AudioClip*, Converted> chunks;

    // Starts SDL's audio and opens its device; what went wrong, or nothing.
    std::string Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return "the audio system could not start (" + std::string(SDL_GetError()) + ")";
        if (Mix_OpenAudio(deviceRate, MIX_DEFAULT_FORMAT, deviceChannels, deviceBufferFrames) != 0) {
            std::string problem = "the audio device could not be opened (" + std::string(Mix_GetError()) + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return problem;
        }
        subsystemStarted = true;
        deviceOpen = true;
        Mix_AllocateChannels(0);
        return {};
    }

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

    // Null for a clip that cannot be converted; that is logged once, then it stays silent.
    Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
        auto found = chunks.find(clip.get());
        if (found != chunks.end()) return found->second.chunk;
        Mix_Chunk* chunk = nullptr;
        if (clip->FrameCount() > 0) {
            const std::vector<std::uint8_t> image = WavImage(*clip);
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
            if (chunk == nullptr) {
                LogWarning("Audio clip \"" + clip->Name() + "\" cannot be converted for the audio device (" +
                           std::string(Mix_GetError()) + "); it stays silent");
            }
        }
        chunks.emplace(clip.get(), Converted{clip, chunk});
        return chunk;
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
    if (impl->deviceOpen) {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : impl->chunks) {
            if (converted.chunk != nullptr) Mix_FreeChunk(converted.chunk);
        }
        Mix_CloseAudio();
    }
    if (impl->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioOutput::IsOpen() const { return impl->deviceOpen; }

AudioOutput::Voice MixerAudioOutput::OpenVoice(std::string owner) {
    Voice voice;
    if (impl->freeChannels.empty()) {
        voice = static_cast<Voice>(impl->channels.size());
        impl->channels.emplace_back();
        if (impl->deviceOpen) Mix_AllocateChannels(static_cast<int>(impl->channels.size()));
    } else {
        voice = impl->freeChannels.back();
        impl->freeChannels.pop_back();
    }
    impl->channels[static_cast<std::size_t>(voice)] = Impl::Channel{std::move(owner), true};
    return voice;
}

void MixerAudioOutput::CloseVoice(Voice voice) {
    if (!impl->IsVoice(voice)) {
        LogWarning("Audio output: CloseVoice on voice " + std::to_string(voice) + ", which is not open");
        return;
    }
    if (impl->deviceOpen) Mix_HaltChannel(voice);
    impl->channels[static_cast<std::size_t>(voice)] = Impl::Channel{};
    impl->freeChannels.push_back(voice);
}

void MixerAudioOutput::Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) {
    if (!impl->Usable(voice, "Play")) return;
    if (!clip) {
        LogWarning("Audio output: Play on voice " + std::to_string(voice) + " without a clip");
        return;
    }
    Mix_Chunk* chunk = impl->ChunkFor(clip);
    if (chunk == nullptr) return;
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0 && !impl->playFailureLogged) {
        impl->playFailureLogged = true;
        LogWarning("Audio output: \"" + clip->Name() + "\" could not be played for " +
                   impl->channels[static_cast<std::size_t>(voice)].owner + " (" + std::string(Mix_GetError()) +
                   "); later failures are not logged");
    }
}

void MixerAudioOutput::Stop(Voice voice) {
    if (impl->Usable(voice, "Stop")) Mix_HaltChannel(voice);
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
    if (impl->Usable(voice, "SetVolume")) Mix_Volume(voice, MixerVolume(volume));
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
    return impl->deviceOpen && impl->IsVoice(voice) && Mix_Playing(voice) != 0;
}

}  // namespace platform
