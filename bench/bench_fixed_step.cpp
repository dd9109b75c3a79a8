// The game's fixed step, on the board as the game builds it, against a bare Box2D world of the same
// pieces, walls and floors with only the fixtures physics needs, dealt and settled beside it.
// Goal: at most 1.1 times the bare world, settled and active. Both are timed step by step in the
// same run, the one going first alternating, and compared by the medians of their means over each
// second of game. The game's step is also split: Box2D's own part of it, by Box2D's clock.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

using bench::Clock;

// The game and the bare world settle this long before they are timed.
constexpr double settleSeconds = 5.5;

void CompareSteps(benchmark::State& state, bool active) {
    const bench::GameBesideBare both = bench::StartedBesideBare(settleSeconds);
    const auto& game = both.game;
    bench::BareBoard& bare = *both.bare;
    bench::PhysicsStepTimer gameStep(game->GetScene());
    platform::PhysicsWorld& world = bench::WorldOf(*game);
    GameMaster& master = *GameMaster::GetInstance();
    const std::vector<Ball*> pieces = bench::Pieces(master);
    bench::PopPlan gamePops(pieces.size());
    bench::PopPlan barePops(pieces.size());

    bench::Samples gameSteps;
    bench::Samples gameBox2dSteps;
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
            barePops.Step([&](std::size_t i) { bare.Pop(*pieces[i]); });
        }
        if (bareFirst) stepBare();
        const long target = gameStep.steps + 1;
        while (gameStep.steps < target) game->GetScene().AdvanceFrame();
        gameSteps.Add(gameStep.last);
        gameBox2dSteps.Add(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(world.Box2DStepSeconds())));
        if (!bareFirst) stepBare();
        bareFirst = !bareFirst;
    }
    const double gameMicros = gameSteps.BlockMedian();
    const double bareMicros = bareSteps.BlockMedian();
    state.counters["game us"] = gameMicros;
    state.counters["game box2d us"] = gameBox2dSteps.BlockMedian();
    state.counters["bare us"] = bareMicros;
    state.counters["ratio"] = gameMicros / bareMicros;
    state.counters["pieces"] = static_cast<double>(pieces.size());
}

void BM_SettledBoardStep(benchmark::State& state) { CompareSteps(state, false); }
BENCHMARK(BM_SettledBoardStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ActiveBoardStep(benchmark::State& state) { CompareSteps(state, true); }
BENCHMARK(BM_ActiveBoardStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
