// The game's sounds: what making every clip would cost at start (now left to the clips' first use
// or the audio output's worker), and the first play of a clip already made, which the game pays
// on its own thread, beside the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "BenchSupport.h"
#include "core/AudioManager.h"
#include "core/SoundSynth.h"
#include "platform/MixerAudioOutput.h"
#include "platform/Scene.h"
#include "scene/GameSounds.h"

namespace {

using bench::Clock;

void BM_SynthesizeEveryGameSound(benchmark::State& state) {
    platform::Scene scene;
    AudioManager manager(scene.GetScheduler());
    for (auto _ : state) {
        const SoundSynth synth;
        LoadGameSounds(synth, manager);
        const platform::AudioClipRef warning = MakeWarningSound(synth);
        for (const auto& clip : {manager.introSound, manager.mainMusic, manager.menuMusic, warning})
            benchmark::DoNotOptimize(clip->Samples().data());
        for (const auto& clips : {manager.bombSE, manager.comboSE})
            for (const auto& clip : clips) benchmark::DoNotOptimize(clip->Samples().data());
    }
}
BENCHMARK(BM_SynthesizeEveryGameSound)->Unit(benchmark::kMillisecond);

// Making the clips as the start does: their lengths only.
void BM_StartMakesTheGameSounds(benchmark::State& state) {
    platform::Scene scene;
    AudioManager manager(scene.GetScheduler());
    for (auto _ : state) {
        const SoundSynth synth;
        LoadGameSounds(synth, manager);
        benchmark::DoNotOptimize(MakeWarningSound(synth));
    }
}
BENCHMARK(BM_StartMakesTheGameSounds)->Unit(benchmark::kMicrosecond);

// The first play of the stage's music and of a combo step, made but not yet converted for the
// device (SDL's dummy driver), as when the worker has not reached them.
void BM_FirstPlayOfAMadeClip(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Scene scene;
    AudioManager manager(scene.GetScheduler());
    platform::MixerAudioOutput output;
    const auto voice = output.OpenVoice("bench");
    bench::Samples music;
    bench::Samples effect;
    for (auto _ : state) {
        state.PauseTiming();
        const SoundSynth synth;
        LoadGameSounds(synth, manager);
        benchmark::DoNotOptimize(manager.mainMusic->Samples().data());
        benchmark::DoNotOptimize(manager.comboSE[3]->Samples().data());
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        output.Play(voice, manager.mainMusic, 1.0f, true);
        music.Add(Clock::now() - start);
        start = Clock::now();
        output.Play(voice, manager.comboSE[3], 1.0f, false);
        effect.Add(Clock::now() - start);
    }
    state.counters["music us"] = music.Median();
    state.counters["effect us"] = effect.Median();
    state.counters["frame us"] = 1e6 / 60.0;
}
BENCHMARK(BM_FirstPlayOfAMadeClip)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
