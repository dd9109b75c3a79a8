/*
 * Builds clips either from finished samples or from a function that Samples() runs on first use.
 * Both constructors turn an unusable format into an empty mono clip, so later code can divide by
 * the rate and channel count.
 */
#include "platform/AudioClip.h"

#include <cassert>

#include "platform/Log.h"

namespace platform {

namespace {
// Any positive rate would do for an empty clip; it keeps Length() from dividing by zero.
constexpr int fallbackRate = 44100;

bool UsableFormat(const std::string& name, int sampleRate, int channels) {
    if (sampleRate > 0 && channels >= 1 && channels <= 2) return true;
    LogError("Audio clip \"" + name + "\" has " + std::to_string(sampleRate) + " Hz and " + std::to_string(channels) +
             " channels; it is kept empty");
    return false;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    // The parameter of the same name has been moved from, so the member is read.
    if (!UsableFormat(this->name, sampleRate, channels)) {
        this->sampleRate = fallbackRate;
        this->channels = 1;
        this->samples.clear();
        return;
    }
    // Seven stereo samples leave a remainder of 1; six are kept, making 3 frames.
    const std::size_t partial = this->samples.size() % static_cast<std::size_t>(this->channels);
    if (partial != 0) {
        LogWarning("Audio clip \"" + this->name + "\" ends in half a stereo frame; the last sample is dropped");
        this->samples.resize(this->samples.size() - partial);
    }
    frameCount = this->samples.size() / static_cast<std::size_t>(this->channels);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, Make make)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), frameCount(frameCount), make(std::move(make)) {
    if (!UsableFormat(this->name, sampleRate, channels)) {
        this->sampleRate = fallbackRate;
        this->channels = 1;
        this->frameCount = 0;
        this->make = nullptr;
    }
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    // Threads that arrive during the making wait for it. If make throws, the next call tries
    // again.
    std::call_once(made, [this] {
        if (!make) return;
        samples = make();
        // Frees whatever the function had captured.
        make = nullptr;
        assert(samples.size() == frameCount * static_cast<std::size_t>(channels) && "a clip made on first use keeps its length");
    });
    return samples;
}

}  // namespace platform
