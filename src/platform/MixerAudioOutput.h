#pragma once

#include <memory>
#include <string>

#include "platform/AudioOutput.h"

namespace platform {

// The sound card through a mixer of our own on SDL's audio device: each voice plays one clip,
// converted ahead to the device's format, at its volume, added in as SDL mixes. When no audio
// device can be opened, quietly (the sound libraries' own complaints are held back), the reason is
// logged once and everything plays to SDL's dummy driver, in silence. Prepared clips are made and
// converted for the device by a worker thread; one played before the worker reached it starts
// when it has.
class MixerAudioOutput final : public AudioOutput {
public:
    MixerAudioOutput();
    ~MixerAudioOutput() override;

    bool IsOpen() const;

    Voice OpenVoice(std::string owner) override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    // Playing its samples now, not waiting for the worker to make them.
    bool IsSounding(Voice voice) const;
    void Prepare(std::vector<AudioClipRef> clips) override;

private:
    struct Impl;
    // Shared with the worker, which may finish the clip in hand after the output has gone.
    std::shared_ptr<Impl> impl;
};

}  // namespace platform
