#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

// Makes clips out of notes, so the game needs no sound files: simple oscillators and filtered
// noise, each note with its own glide and envelope, mixed to mono 16-bit.
class SoundSynth {
public:
    // Low enough to keep the start cheap; the mixer resamples to the device.
    static constexpr int sampleRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0.0f;     // seconds into the clip
        float length = 0.1f;    // seconds held, before the release
        float pitch = 440.0f;   // Hz; for noise, the cut-off of its low-pass filter
        float pitchEnd = 0.0f;  // reached at the end of the hold, gliding evenly in pitch; 0: no glide
        float gain = 1.0f;
        Wave wave = Wave::Sine;
        float attack = 0.004f;
        float decay = 0.0f;  // how fast the level falls while held, per second; 0 holds it
        float release = 0.04f;
    };

    SoundSynth();

    // Mixes the notes and scales the clip so its loudest sample is `peak` (0 to 1). With a
    // loopLength the clip is exactly that long and whatever rings past its end wraps round to
    // its start, so that it loops without a seam. The mixing waits for the clip's first use (or
    // the audio output's worker), so that making every clip costs the start nothing; the clip
    // may outlive the synth.
    platform::AudioClipRef Render(std::string name, const std::vector<Note>& notes, float peak = 0.8f,
                                  float loopLength = 0.0f) const;

    // The equal-tempered pitch `semitones` above (or below) A4 = 440 Hz.
    static float Pitch(float semitones);

private:
    std::shared_ptr<const std::vector<float>> sineTable;
};
