#include <benchmark/benchmark.h>

#include "core/AudioManager.h"
#include "core/SoundSynth.h"
#include "platform/Scene.h"
#include "scene/GameSounds.h"

namespace {

// Every clip of the game is made at start, so this is start-up time the player waits through.
void BM_SynthesizeEveryGameSound(benchmark::State& state) {
    platform::Scene scene;
    AudioManager manager(scene.GetScheduler());
    for (auto _ : state) {
        const SoundSynth synth;
        LoadGameSounds(synth, manager);
        benchmark::DoNotOptimize(MakeWarningSound(synth));
    }
}
BENCHMARK(BM_SynthesizeEveryGameSound)->Unit(benchmark::kMillisecond);

}  // namespace
