#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace platform {

// Where sound goes: the sound card, or a record of what would have sounded. A voice is one
// channel that plays one clip at a time; audio sources open the voices they need.
class AudioOutput {
public:
    using Voice = int;

    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // `owner` names the voice in records and log lines. A closed voice may be handed out again.
    virtual Voice OpenVoice(std::string owner) = 0;
    virtual void CloseVoice(Voice voice) = 0;

    // Starts clip from its beginning, replacing whatever the voice played. Volume is 0 to 1.
    virtual void Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    // Applies at once to what the voice is playing.
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;

    // The clips that will be played, the likeliest first. An output that mixes samples makes them
    // ready ahead, off the game's thread; a record of what sounds needs none of it.
    virtual void Prepare(std::vector<AudioClipRef> clips) { static_cast<void>(clips); }
};

}  // namespace platform
