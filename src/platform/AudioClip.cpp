#include "platform/AudioClip.h"

#include "platform/Log.h"

namespace platform {

namespace {
constexpr int fallbackRate = 44100;
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    if (this->sampleRate <= 0 || this->channels < 1 || this->channels > 2) {
        LogError("Audio clip \"" + this->name + "\" has " + std::to_string(sampleRate) + " Hz and " +
                 std::to_string(channels) + " channels; it is kept empty");
        this->sampleRate = fallbackRate;
        this->channels = 1;
        this->samples.clear();
        return;
    }
    const std::size_t partial = this->samples.size() % static_cast<std::size_t>(this->channels);
    if (partial != 0) {
        LogWarning("Audio clip \"" + this->name + "\" ends in half a stereo frame; the last sample is dropped");
        this->samples.resize(this->samples.size() - partial);
    }
}

}  // namespace platform
