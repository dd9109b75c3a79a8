// One drawn frame of a stage in the headless renderer: the full board, the interface, and 40
// flying goal icons with their trails in the air, against the same frame with no icons in flight
// and beside the 16.7 ms a frame has at 60 per second. Goal: well within the budget.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "hud/UIManager.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Widgets.h"

namespace {

using bench::Clock;

constexpr int flights = 40;
constexpr double frameBudgetMs = 1000.0 / 60.0;

// Icons of the board's colour pieces fly to their open slots, a few frames into their flight so
// their trails have grown.
void LaunchFlights(testing_support::HeadlessGame& game) {
    UIManager& ui = *UIManager::GetInstance();
    GameMaster& master = *GameMaster::GetInstance();
    for (std::size_t c = 0; c < UIManager::colourCount; ++c) {
        ui.objTargetBallSlots[c]->SetActive(true);
        ui.targetBallsCount[c]->text = "99";
    }
    const std::vector<Ball*> pieces = bench::Pieces(master);
    int launched = 0;
    for (Ball* piece : pieces) {
        if (launched == flights) break;
        if (!DataMaster::IsColor(piece->BallType())) continue;
        ui.ShowReleaseEffect(piece, nullptr, false, false, DataMaster::BombType::End, "", false);
        ++launched;
    }
    game.StepFrames(12);
}

double DrawMillis(platform::OffscreenCanvas& display, platform::Scene& scene, benchmark::State& state) {
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        display.Present(scene);
        total += Clock::now() - start;
    }
    return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
}

void BM_DrawFrameWithFortyFlights(benchmark::State& state) {
    auto display = platform::OffscreenCanvas::Create();
    if (!display) {
        state.SkipWithError("no headless display");
        return;
    }
    auto game = bench::StartedGame();
    // The same frame without icons first, as the baseline of this run.
    display->Present(game->GetScene());
    Clock::duration baseline{};
    constexpr int baselineFrames = 30;
    for (int i = 0; i < baselineFrames; ++i) {
        const Clock::time_point start = Clock::now();
        display->Present(game->GetScene());
        baseline += Clock::now() - start;
    }
    LaunchFlights(*game);
    const std::size_t inFlight = UIManager::GetInstance()->releaseEffectList.size();
    display->Present(game->GetScene());
    const double withFlights = DrawMillis(*display, game->GetScene(), state);
    const double without = std::chrono::duration<double, std::milli>(baseline).count() / baselineFrames;
    state.counters["frame ms"] = withFlights;
    state.counters["no flights ms"] = without;
    state.counters["budget ms"] = frameBudgetMs;
    state.counters["share of budget"] = withFlights / frameBudgetMs;
    state.counters["flights"] = static_cast<double>(inFlight);
}
BENCHMARK(BM_DrawFrameWithFortyFlights)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
