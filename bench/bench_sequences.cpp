/*
 * Measures the scheduler's cost of keeping 10,000 endless coroutines alive over 600 frames. A
 * fresh scene and its sequences are built and torn down with the timer paused, so only the frame
 * loop counts; each resumed sequence just adds to a shared counter, leaving little but scheduling
 * to time.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Scene.h"
#include "platform/SequenceOwner.h"

namespace {

class Ticker : public platform::SequenceOwner {
public:
    explicit Ticker(platform::Scene& scene) : SequenceOwner(scene.GetScheduler()) {}

    // A mix like the game's: most sequences wait a frame at a time, some wait timed steps.
    platform::Sequence EveryFrame() {
        for (;;) {
            co_await platform::WaitFrame{};
            ++work;
        }
    }
    platform::Sequence EveryFewSeconds(float seconds) {
        for (;;) {
            co_await platform::WaitSeconds{seconds};
            ++work;
        }
    }
    long work = 0;
};

void BM_TenThousandSequencesSixHundredFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<platform::Scene>();
        auto ticker = std::make_unique<Ticker>(*scene);
        for (int i = 0; i < 10000; ++i) {
            // One in four, 2,500 sequences, waits between 0.04 and 0.10 seconds; the other 7,500
            // resume every frame.
            if (i % 4 == 0) {
                ticker->StartSequence(ticker->EveryFewSeconds(0.04f + 0.01f * static_cast<float>(i % 7)));
            } else {
                ticker->StartSequence(ticker->EveryFrame());
            }
        }
        state.ResumeTiming();
        for (int frame = 0; frame < 600; ++frame) scene->AdvanceFrame();
        benchmark::DoNotOptimize(ticker->work);
        state.PauseTiming();
        // The ticker goes first because it was built on the scene's scheduler.
        ticker.reset();
        scene.reset();
        state.ResumeTiming();
    }
    // An item is one sequence over one frame, whether or not it resumed in it.
    state.SetItemsProcessed(state.iterations() * 10000 * 600);
}
BENCHMARK(BM_TenThousandSequencesSixHundredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
