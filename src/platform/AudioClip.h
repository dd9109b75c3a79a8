#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory as 16-bit PCM, interleaved when stereo. Clips are shared read-only
// between the objects that play them.
class AudioClip {
public:
    // A rate of 0 or less, or a channel count other than 1 or 2, gives an empty mono clip (logged);
    // a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate; }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<std::int16_t> samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
