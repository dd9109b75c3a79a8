// A whole stage played headless by the bot, in process, as fast as the machine goes: game seconds
// per wall second, against the same stage's physics alone (Box2D's own step, by its clock, in the
// same frames). Goal: at least 0.85, that is, Box2D's step is 85% of a headless frame or more.
// Only the game's frames are timed, not the bot's choosing; each link's frames are one sample, and
// the figures are medians over the links of a few games.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "support/BotPlayer.h"

namespace {

using bench::Clock;
using testing_support::BotPlayer;

constexpr int holdFrames = 3;
constexpr double fallSeconds = 1.5;

// Runs frames as the bot's touch does, timing each and summing Box2D's part of each fixed step.
class TimedFrames {
public:
    TimedFrames(testing_support::HeadlessGame& game, platform::PhysicsWorld& world) : game(game) {
        game.GetScene().AddPhysicsStep([this, &world] { box2dSeconds += world.Box2DStepSeconds(); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) {
        const platform::Ticks end = game.GetScene().GetClock().GameTicks() + platform::SecondsToTicks(seconds);
        while (game.GetScene().GetClock().GameTicks() < end) Frame();
    }

    // The link's figures so far, then a fresh start for the next link.
    void EndLink(bench::Samples& speeds, bench::Samples& physicsSpeeds, bench::Samples& ratios) {
        const double wall = std::chrono::duration<double>(frameTime).count();
        const double gameSeconds = static_cast<double>(frames) / platform::framesPerSecond;
        speeds.AddValue(gameSeconds / wall);
        physicsSpeeds.AddValue(gameSeconds / box2dSeconds);
        ratios.AddValue(box2dSeconds / wall);
        frameTime = {};
        box2dSeconds = 0.0;
        frames = 0;
    }

private:
    void Frame() {
        const Clock::time_point start = Clock::now();
        game.GetScene().AdvanceFrame();
        frameTime += Clock::now() - start;
        ++frames;
    }

    testing_support::HeadlessGame& game;
    Clock::duration frameTime{};
    double box2dSeconds = 0.0;
    long frames = 0;
};

void BM_BotPlaysAStage(benchmark::State& state) {
    bench::Samples speeds;
    bench::Samples physicsSpeeds;
    bench::Samples ratios;
    long links = 0;
    for (auto _ : state) {
        auto game = bench::StartedGame();
        TimedFrames timed(*game, bench::WorldOf(*game));
        GameMaster& master = *GameMaster::GetInstance();
        while (master.isPlayable && master.leftTurn > 0 && !master.isStageClear) {
            const std::optional<platform::Vec2> touch = BotPlayer::NextTouch(master);
            if (!touch) break;
            const int turnsBefore = master.leftTurn;
            game->TouchWorld(*touch);
            timed.Frames(holdFrames);
            game->Release();
            timed.Seconds(fallSeconds);
            timed.EndLink(speeds, physicsSpeeds, ratios);
            ++links;
            // The bot would try a touch that pops nothing again and again.
            if (master.leftTurn == turnsBefore) break;
        }
    }
    state.counters["game s per wall s"] = speeds.Median();
    state.counters["physics alone"] = physicsSpeeds.Median();
    state.counters["ratio"] = ratios.Median();
    state.counters["links"] = static_cast<double>(links) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlaysAStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
