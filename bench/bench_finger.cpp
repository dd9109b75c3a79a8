// The board's own work in each fixed step with a finger down, on top of the physics: the touch
// query, the link search and the focus on the touched link, the game's fixed-step handler, the
// sequences and effects the selection runs. The finger moves to another piece every 0.2 s, as a
// player's does while choosing. Whole frames are timed, per fixed step, against a bare Box2D
// world of the same board in the same run, and compared by the medians of their means over each
// second of game. Goal: at most 1.25 times the bare world.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

using bench::Clock;

// The game and the bare world settle this long before they are timed.
constexpr double settleSeconds = 5.5;

constexpr long stepsPerPiece = 10;

void FingerDown(benchmark::State& state, bool active) {
    const bench::GameBesideBare both = bench::StartedBesideBare(settleSeconds);
    const auto& game = both.game;
    bench::BareBoard& bare = *both.bare;
    bench::PhysicsStepTimer gameStep(game->GetScene());
    platform::PhysicsWorld& world = bench::WorldOf(*game);
    GameMaster& master = *GameMaster::GetInstance();
    const std::vector<Ball*> pieces = bench::Pieces(master);
    bench::PopPlan gamePops(pieces.size());
    bench::PopPlan barePops(pieces.size());

    bench::Samples frameSteps;
    bench::Samples bareSteps;
    bench::Samples physicsSteps;
    std::size_t touched = 0;
    long steps = 0;
    bool bareFirst = false;
    double selected = 0.0;
    const auto stepBare = [&] {
        const Clock::time_point start = Clock::now();
        bare.Step();
        bareSteps.Add(Clock::now() - start);
    };
    for (auto _ : state) {
        if (steps++ % stepsPerPiece == 0) {
            touched = (touched + 7) % pieces.size();
            game->TouchWorld(pieces[touched]->Position());
        }
        if (active) {
            gamePops.Step([&](std::size_t i) { bench::PopPiece(world, *pieces[i]); });
            barePops.Step([&](std::size_t i) { bare.Pop(*pieces[i]); });
        }
        if (bareFirst) stepBare();
        // The frames up to and with the next fixed step: every frame's work lands on some step.
        const long target = gameStep.steps + 1;
        const Clock::duration physicsBefore = gameStep.total;
        const Clock::time_point start = Clock::now();
        while (gameStep.steps < target) game->GetScene().AdvanceFrame();
        frameSteps.Add(Clock::now() - start);
        physicsSteps.Add(gameStep.total - physicsBefore);
        if (!bareFirst) stepBare();
        bareFirst = !bareFirst;
        selected += static_cast<double>(master.checkList.size());
    }
    game->Release();
    const double frameMicros = frameSteps.BlockMedian();
    const double bareMicros = bareSteps.BlockMedian();
    state.counters["frames us per step"] = frameMicros;
    state.counters["bare us"] = bareMicros;
    state.counters["ratio"] = frameMicros / bareMicros;
    // The game's own physics step within those frames: what is left of them is the board's work.
    state.counters["physics us"] = physicsSteps.BlockMedian();
    state.counters["selected"] = selected / static_cast<double>(state.iterations());
}

void BM_FingerDownSettledBoard(benchmark::State& state) { FingerDown(state, false); }
BENCHMARK(BM_FingerDownSettledBoard)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FingerDownActiveBoard(benchmark::State& state) { FingerDown(state, true); }
BENCHMARK(BM_FingerDownActiveBoard)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
