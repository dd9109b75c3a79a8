// One idle hint search on a full board with obstacles (stage 372: bats under a bat goal, star
// covers and key bubbles, so the goal-aware pass asks every link whether it reaches a bat), beside
// one physics step of the same resting board, in the same run. The search is spread over frames,
// one link examined a frame; here its frames are run back to back with no game time between them,
// so its whole cost is measured: every examined link, the marks of each and the hint shown; and
// its dearest frame, what it adds at most to one frame of play. Goal: the search costs less than
// the step.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchSupport.h"

namespace {

using bench::Clock;

constexpr int hintStage = 372;
// The countdown value the game clock leaves when it starts the hint search.
constexpr int hintStartTime = 2;
// Far enough from zero that the game clock starts no search of its own while the board is stepped.
constexpr int idleTimeKept = 1000;

void BM_HintSearchBesideAPhysicsStep(benchmark::State& state) {
    auto game = bench::StartedGame(hintStage);
    platform::Scene& scene = game->GetScene();
    bench::PhysicsStepTimer gameStep(scene);
    GameMaster& master = *GameMaster::GetInstance();
    master.leftTurn = 1000000;
    bench::Samples searches;
    bench::Samples steps;
    bench::Samples worstFrames;
    std::size_t frames = 0;
    std::size_t hinted = 0;
    for (auto _ : state) {
        master.autoFindTime = idleTimeKept;
        const Clock::duration before = gameStep.total;
        const long stepsBefore = gameStep.steps;
        game->StepSeconds(1.0);
        steps.Add((gameStep.total - before) / (gameStep.steps - stepsBefore));

        master.autoFindTime = hintStartTime;
        Clock::time_point start = Clock::now();
        master.PlayAutoFindMatchBall();
        Clock::duration search = Clock::now() - start;
        Clock::duration worst = search;
        while (master.IsRunning("PlayAutoFindMatchBall")) {
            start = Clock::now();
            scene.GetClock().BeginFrame(0);
            scene.GetScheduler().RunFrame();
            const Clock::duration frame = Clock::now() - start;
            search += frame;
            worst = std::max(worst, frame);
            ++frames;
        }
        searches.Add(search);
        worstFrames.Add(worst);
        hinted += master.ShownHint().size();
    }
    const double searchMicros = searches.Median();
    const double stepMicros = steps.Median();
    const auto perRound = [&](std::size_t total) {
        return static_cast<double>(total) / static_cast<double>(state.iterations());
    };
    state.counters["search us"] = searchMicros;
    state.counters["step us"] = stepMicros;
    state.counters["ratio"] = searchMicros / stepMicros;
    state.counters["worst frame us"] = worstFrames.Median();
    state.counters["frames"] = perRound(frames);
    state.counters["hint"] = perRound(hinted);
    state.counters["pieces"] = static_cast<double>(master.ballList.size());
}
BENCHMARK(BM_HintSearchBesideAPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
