// Releasing a 20-ball link on a full board of the game, against one fixed step of the same board
// as it falls after the release (the game's physics step, its mean over the following second);
// medians of both over the rounds. Goal: the release costs at most one fixed step. Also the unit of every link search, the neighbour
// query, on the same board.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

using Kind = DataMaster::BallType;
using bench::Clock;

constexpr int linkBalls = 20;

// The board's own pieces in rows of eight, 0.7 apart: the link fills the first rows and the other
// colours sit above it in stripes that never touch a piece of their own colour across rows.
void Arrange(const std::vector<Ball*>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int row = static_cast<int>(i) / 8;
        const int column = static_cast<int>(i) % 8;
        const Kind colour = static_cast<int>(i) < linkBalls ? Kind::Yellow : static_cast<Kind>(1 + (row + column) % 4);
        pieces[i]->InitBall(colour, static_cast<int>(i) + 1);
        pieces[i]->SetLocalPosition({-2.45f + 0.7f * static_cast<float>(column), -3.6f + 0.7f * static_cast<float>(row)});
    }
}

void BM_ReleaseLinkOfTwenty(benchmark::State& state) {
    auto game = bench::StartedGame();
    bench::PhysicsStepTimer gameStep(game->GetScene());
    platform::Scene& scene = game->GetScene();
    GameMaster& master = *GameMaster::GetInstance();
    master.leftTurn = 1000000;
    bench::Samples releases;
    bench::Samples steps;
    std::size_t linked = 0;
    for (auto _ : state) {
        const std::vector<Ball*> pieces = bench::Pieces(master);
        Arrange(pieces);
        game->StepSeconds(1.0);
        game->TouchWorld(pieces.front()->Position());
        game->StepFrames(3);
        linked += master.checkList.size();
        game->Release();
        scene.GetInput().BeginFrame();
        const Clock::time_point start = Clock::now();
        master.FixedUpdate();
        releases.Add(Clock::now() - start);
        const Clock::duration before = gameStep.total;
        const long stepsBefore = gameStep.steps;
        game->StepSeconds(1.0);
        steps.Add((gameStep.total - before) / (gameStep.steps - stepsBefore));
        // The removed pieces come back from the pool before the next round.
        game->StepSeconds(2.0);
    }
    const double releaseMicros = releases.Median();
    const double stepMicros = steps.Median();
    state.counters["release us"] = releaseMicros;
    state.counters["step us"] = stepMicros;
    state.counters["ratio"] = releaseMicros / stepMicros;
    state.counters["link"] = static_cast<double>(linked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReleaseLinkOfTwenty)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_NeighbourQuery(benchmark::State& state) {
    auto game = bench::StartedGame();
    platform::PhysicsWorld& world = bench::WorldOf(*game);
    const std::vector<Ball*> pieces = bench::Pieces(*GameMaster::GetInstance());
    std::vector<platform::ColliderInfo> found;
    std::size_t next = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        world.OverlapCircle(pieces[next]->Position(), DataMaster::connectDistance, BoardLayout::ballLayerMask, found);
        next = (next + 1) % pieces.size();
        total += found.size();
    }
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NeighbourQuery)->Unit(benchmark::kNanosecond);

}  // namespace
