#pragma once

#include "platform/AudioClip.h"

class AudioManager;
class SoundSynth;

// The game's sounds, made at start: every clip of the sound manager (each named after its field,
// array entries with their index: "comboSE3"), and the clip of the limit warning.
void LoadGameSounds(const SoundSynth& synth, AudioManager& manager);
platform::AudioClipRef MakeWarningSound(const SoundSynth& synth);
