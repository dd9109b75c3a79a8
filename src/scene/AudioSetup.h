#pragma once

#include <memory>

namespace platform {
class AudioOutput;
class Scene;
}  // namespace platform

// Adds the sound manager to the scene with what it plays through: the "Audio" object with the
// music source, the warning source and the two player pools, and every clip, synthesized now.
// Then fills the pools and starts the manager, which reads the two switches. Without an output,
// sounds are only recorded (tests).
void BuildAudio(platform::Scene& scene, std::shared_ptr<platform::AudioOutput> output = nullptr);
