// The game's fixed step, on the board as the game builds it, against a bare Box2D world of the same
// pieces, walls and floors with only the fixtures physics needs. Goal: at most 1.1 times the bare
// world, settled and active. Both are timed step by step in the same run, the one going first
// alternating, and compared by the medians of their means over each second of game.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

using bench::Clock;

void CompareSteps(benchmark::State& state, bool active) {
    auto game = bench::StartedGame();
    bench::PhysicsStepTimer gameStep(game->GetScene());
    platform::PhysicsWorld& world = bench::WorldOf(*game);
    GameMaster& master = *GameMaster::GetInstance();
    const std::vector<Ball*> pieces = bench::Pieces(master);
    bench::BareBoard bare(master, world);
    // Both settle apart first: a bare world cannot take over the game's contacts mid-flight.
    for (int i = 0; i < 100; ++i) bare.Step();
    game->StepSeconds(2.0);
    bench::PopPlan gamePops(pieces.size());
    bench::PopPlan barePops(pieces.size());

    bench::Samples gameSteps;
    bench::Samples bareSteps;
    bool bareFirst = false;
    const auto stepBare = [&] {
        const Clock::time_point start = Clock::now();
        bare.Step();
        bareSteps.Add(Clock::now() - start);
    };
    for (auto _ : state) {
        if (active) {
            gamePops.Step([&](std::size_t i) { bench::PopPiece(world, *pieces[i]); });
            barePops.Step([&](std::size_t i) { bare.Pop(i); });
        }
        if (bareFirst) stepBare();
        const long target = gameStep.steps + 1;
        while (gameStep.steps < target) game->GetScene().AdvanceFrame();
        gameSteps.Add(gameStep.last);
        if (!bareFirst) stepBare();
        bareFirst = !bareFirst;
    }
    const double gameMicros = gameSteps.BlockMedian();
    const double bareMicros = bareSteps.BlockMedian();
    state.counters["game us"] = gameMicros;
    state.counters["bare us"] = bareMicros;
    state.counters["ratio"] = gameMicros / bareMicros;
    state.counters["pieces"] = static_cast<double>(pieces.size());
}

void BM_SettledBoardStep(benchmark::State& state) { CompareSteps(state, false); }
BENCHMARK(BM_SettledBoardStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ActiveBoardStep(benchmark::State& state) { CompareSteps(state, true); }
BENCHMARK(BM_ActiveBoardStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
