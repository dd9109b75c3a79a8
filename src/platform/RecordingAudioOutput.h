#pragma once

#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Clock.h"

namespace platform {

struct AudioEvent {
    enum class Kind { Play, Stop, Volume };

    Kind kind;
    AudioOutput::Voice voice;
    std::string source;  // the owner the voice was opened for
    std::string clip;    // for Stop and Volume: what the voice was playing
    float volume;        // for Stop: the volume it was playing at
    bool loop;
    double time;  // game seconds
};

// An output that sounds nothing and writes down every play, stop and volume change with the game
// time it happened at. A clip counts as playing until its length has passed (forever when looping).
class RecordingAudioOutput final : public AudioOutput {
public:
    explicit RecordingAudioOutput(const Clock& clock) : clock(clock) {}

    Voice OpenVoice(std::string owner) override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    const std::vector<AudioEvent>& Events() const { return events; }
    std::vector<AudioEvent> Plays() const;
    void ClearEvents() { events.clear(); }

private:
    struct VoiceState {
        std::string owner;
        AudioClipRef clip;
        float volume = 0.0f;
        bool loop = false;
        bool playing = false;
        bool open = false;
        Ticks started = 0;
    };

    VoiceState* Find(Voice voice, const char* call);
    void Record(AudioEvent::Kind kind, Voice voice, const VoiceState& state);

    const Clock& clock;
    std::vector<VoiceState> voices;
    std::vector<Voice> freeVoices;
    std::vector<AudioEvent> events;
};

}  // namespace platform
