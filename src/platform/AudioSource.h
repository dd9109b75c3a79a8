#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"
#include "platform/Component.h"

namespace platform {

// A sound emitter on a scene object. Play runs `clip` on the source's own voice; one-shots play
// over it on a few voices of their own. Everything it plays follows its volume, and stops when the
// object goes inactive.
class AudioSource final : public Component {
public:
    // One-shots beyond this many at once take the voice of the oldest.
    static constexpr std::size_t maxOneShots = 4;

    explicit AudioSource(std::shared_ptr<AudioOutput> output);
    ~AudioSource() override;

    AudioClipRef clip;
    bool loop = false;

    float Volume() const { return volume; }
    // Clamped to 0..1; NaN is refused (logged).
    void SetVolume(float value);

    // From the start, replacing what Play played before. Refused (logged) without a clip or while
    // the object is inactive.
    void Play();
    // Once, at Volume() times volumeScale, leaving Play's clip and other one-shots alone.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Stops Play's clip and every one-shot.
    void Stop();
    // Whether anything of this source still sounds.
    bool IsPlaying() const;

    AudioOutput& Output() const { return *output; }

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    struct OneShot {
        AudioOutput::Voice voice;
        float scale;
        std::uint64_t started;
    };

    bool CanPlay(const AudioClipRef& what, std::string_view call) const;
    OneShot& OneShotSlot();
    void StopVoice(AudioOutput::Voice voice);

    std::shared_ptr<AudioOutput> output;
    float volume = 1.0f;
    std::optional<AudioOutput::Voice> mainVoice;
    std::vector<OneShot> oneShots;
    std::uint64_t oneShotSerial = 0;
};

}  // namespace platform
