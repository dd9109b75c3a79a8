/*
 * Keeps a table of voices whose index is the handle callers hold, and appends an event for each
 * accepted play, stop and volume change. OpenVoice must come first: a handle that is out of range
 * or closed is turned away by Find with a warning, and the call then changes nothing. Whether a
 * clip has ended is worked out from the game clock when IsPlaying asks, so a clip that runs out
 * leaves no event.
 */
#include "platform/RecordingAudioOutput.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

AudioOutput::Voice RecordingAudioOutput::OpenVoice(std::string owner) {
    Voice voice;
    if (freeVoices.empty()) {
        voice = static_cast<Voice>(voices.size());
        voices.emplace_back();
    } else {
        // Closed handles are given out again, the last closed first, so one number in the events
        // can belong to several owners in turn.
        voice = freeVoices.back();
        freeVoices.pop_back();
    }
    VoiceState& state = voices[static_cast<std::size_t>(voice)];
    state = VoiceState{};
    state.owner = std::move(owner);
    state.open = true;
    return voice;
}

// The pointer leads into voices and holds only until OpenVoice grows that vector.
RecordingAudioOutput::VoiceState* RecordingAudioOutput::Find(Voice voice, const char* call) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices.size() ||
        !voices[static_cast<std::size_t>(voice)].open) {
        LogWarning(std::string("Audio output: ") + call + " on voice " + std::to_string(voice) + ", which is not open");
        return nullptr;
    }
    return &voices[static_cast<std::size_t>(voice)];
}

void RecordingAudioOutput::CloseVoice(Voice voice) {
    VoiceState* state = Find(voice, "CloseVoice");
    if (state == nullptr) return;
    // Must come before the reset, since the event copies owner, clip and volume from the state.
    if (IsPlaying(voice)) Stop(voice);
    *state = VoiceState{};
    freeVoices.push_back(voice);
}

void RecordingAudioOutput::Record(AudioEvent::Kind kind, Voice voice, const VoiceState& state) {
    events.push_back({kind, voice, state.owner, state.clip ? state.clip->Name() : std::string(), state.volume,
                      state.loop, clock.Time()});
}

void RecordingAudioOutput::Play(Voice voice, const AudioClipRef& clip, float volume, bool loop) {
    VoiceState* state = Find(voice, "Play");
    if (state == nullptr) return;
    if (!clip) {
        LogWarning("Audio output: Play on voice " + std::to_string(voice) + " without a clip");
        return;
    }
    state->clip = clip;
    state->volume = volume;
    state->loop = loop;
    state->playing = true;
    state->started = clock.GameTicks();
    Record(AudioEvent::Kind::Play, voice, *state);
}

void RecordingAudioOutput::Stop(Voice voice) {
    VoiceState* state = Find(voice, "Stop");
    if (state == nullptr) return;
    Record(AudioEvent::Kind::Stop, voice, *state);
    state->playing = false;
}

void RecordingAudioOutput::SetVolume(Voice voice, float volume) {
    VoiceState* state = Find(voice, "SetVolume");
    if (state == nullptr) return;
    state->volume = volume;
    Record(AudioEvent::Kind::Volume, voice, *state);
}

bool RecordingAudioOutput::IsPlaying(Voice voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices.size()) return false;
    const VoiceState& state = voices[static_cast<std::size_t>(voice)];
    if (!state.open || !state.playing) return false;
    // A clip started at tick 100 and 50 ticks long plays through tick 149. The clip is set here,
    // because Play raises playing only after its check for one.
    return state.loop || clock.GameTicks() < state.started + SecondsToTicks(state.clip->Length());
}

std::vector<AudioEvent> RecordingAudioOutput::Plays() const {
    std::vector<AudioEvent> plays;
    for (const AudioEvent& event : events) {
        if (event.kind == AudioEvent::Kind::Play) plays.push_back(event);
    }
    return plays;
}

}  // namespace platform
