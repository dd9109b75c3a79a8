#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory as 16-bit PCM, interleaved when stereo. Clips are shared read-only
// between the objects that play them. A clip may be made on first use: its length is known at
// once, its samples come from `make` when first asked for, on whichever thread asks first.
class AudioClip {
public:
    using Make = std::function<std::vector<std::int16_t>()>;

    // A rate of 0 or less, or a channel count other than 1 or 2, gives an empty mono clip (logged);
    // a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // `make` must give exactly frameCount frames.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, Make make);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // Safe from any thread; the first call on a clip made on first use makes it.
    const std::vector<std::int16_t>& Samples() const;
    std::size_t FrameCount() const { return frameCount; }
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate; }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::size_t frameCount = 0;
    mutable Make make;
    mutable std::once_flag made;
    mutable std::vector<std::int16_t> samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
