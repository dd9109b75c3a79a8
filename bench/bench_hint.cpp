// One idle hint search on a full board with obstacles (stage 372: bats under a bat goal, star
// covers and key bubbles, so the goal-aware pass asks every link whether it reaches a bat), beside
// the physics steps of the same board in the same frames. The search runs as the game runs it, one
// examined link a frame, in whole frames with their physics steps between; only what the scheduler
// spends on the search is timed, from its start to the frame it shows the hint: every examined
// link, the marks of each and the hint shown. Other sequences of those frames (the score, the
// pictures' animations) are left out. Three boards: one at rest, as a player who has not touched it
// for a while leaves it, so that the hint comes back over the same board; one come to rest again
// after a move, so that its first hint finds no link of an earlier search; and one still settling
// from refills dropped in five seconds before, when the hint of a stage after 10 starts. Goal: the
// search costs less than one physics step.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchSupport.h"
#include "platform/SequenceOwner.h"

namespace {

using bench::Clock;

constexpr int hintStage = 372;
// The countdown value the game clock leaves when it starts the hint search.
constexpr int hintStartTime = 2;
// Far enough from zero that the game clock starts no search of its own while the board is stepped.
constexpr int idleTimeKept = 1000;
// A board at rest: the world answers its queries as before over a whole second of game.
constexpr double restCheckSeconds = 1.0;
constexpr int restCheckLimit = 60;
// The settling board: refills dropped in, then the idle time of a stage after 10 before its hint.
constexpr std::size_t refillsPerRound = 3;
constexpr std::size_t refillStride = 37;
constexpr double idleBeforeHintSeconds = 5.0;
// Frames timed with nothing between the brackets, to take their own cost off the search's frames.
constexpr int bracketFrames = 34;

// Two sequences of their own, started just before and just after the search, time what the
// scheduler runs between them. Each waits a frame again every time it runs, so every frame resumes
// them in that order, around the search and nothing else.
class FrameBrackets final : public platform::SequenceOwner {
public:
    explicit FrameBrackets(platform::Scheduler& scheduler) : SequenceOwner(scheduler) {}

    void Open() { StartSequence(OpenEachFrame(), "bench open"); }
    void Close() { StartSequence(CloseEachFrame(), "bench close"); }

    Clock::duration total{};
    Clock::duration worst{};
    long frames = 0;

private:
    platform::Sequence OpenEachFrame() {
        for (;;) {
            co_await platform::WaitFrame{};
            opened = Clock::now();
            isOpen = true;
        }
    }

    platform::Sequence CloseEachFrame() {
        for (;;) {
            co_await platform::WaitFrame{};
            if (!isOpen) continue;
            const Clock::duration frame = Clock::now() - opened;
            total += frame;
            worst = std::max(worst, frame);
            ++frames;
            isOpen = false;
        }
    }

    Clock::time_point opened;
    bool isOpen = false;
};

void SettleToRest(testing_support::HeadlessGame& game) {
    const platform::PhysicsWorld& world = bench::WorldOf(game);
    for (int i = 0; i < restCheckLimit; ++i) {
        const std::uint64_t before = world.QueryRevision();
        game.StepSeconds(restCheckSeconds);
        if (world.QueryRevision() == before) return;
    }
}

enum class Board { AtRest, AtRestAfterMove, Settling };

void HintSearch(benchmark::State& state, Board board) {
    auto game = bench::StartedGame(hintStage);
    platform::Scene& scene = game->GetScene();
    bench::PhysicsStepTimer gameStep(scene);
    GameMaster& master = *GameMaster::GetInstance();
    master.leftTurn = 1000000;
    master.autoFindTime = idleTimeKept;
    SettleToRest(*game);
    const std::vector<Ball*> pieces = bench::Pieces(master);
    std::size_t refill = 0;

    bench::Samples searches;
    bench::Samples steps;
    bench::Samples worstFrames;
    long frames = 0;
    std::size_t hinted = 0;
    const auto frame = [&] { scene.AdvanceFrame(platform::ticksPerFrame); };
    for (auto _ : state) {
        master.autoFindTime = idleTimeKept;
        if (board != Board::AtRest) {
            // A move: the touch puts the hint's looks out, and its refills drop in.
            master.ResetFindMatchWaitTime(false);
            master.autoFindTime = idleTimeKept;
            for (std::size_t i = 0; i < refillsPerRound; ++i) {
                refill = (refill + refillStride) % pieces.size();
                bench::PopPiece(bench::WorldOf(*game), *pieces[refill]);
            }
            if (board == Board::Settling) {
                game->StepSeconds(idleBeforeHintSeconds);
            } else {
                SettleToRest(*game);
            }
        }

        Clock::duration bracketCost{};
        {
            FrameBrackets empty(scene.GetScheduler());
            empty.Open();
            empty.Close();
            for (int i = 0; i < bracketFrames; ++i) frame();
            bracketCost = empty.total / std::max(empty.frames, 1L);
        }

        FrameBrackets brackets(scene.GetScheduler());
        master.autoFindTime = hintStartTime;
        brackets.Open();
        const Clock::time_point start = Clock::now();
        master.PlayAutoFindMatchBall();
        const Clock::duration first = Clock::now() - start;
        brackets.Close();
        const Clock::duration stepTotal = gameStep.total;
        const long stepCount = gameStep.steps;
        while (master.IsRunning("PlayAutoFindMatchBall")) frame();
        const Clock::duration stepsOfSearch = gameStep.total - stepTotal;
        const long stepsTaken = gameStep.steps - stepCount;

        searches.Add(first + brackets.total - bracketCost * brackets.frames);
        worstFrames.Add(std::max(first, brackets.worst - bracketCost));
        if (stepsTaken > 0) steps.Add(stepsOfSearch / stepsTaken);
        frames += brackets.frames;
        hinted += master.ShownHint().size();
    }
    const double searchMicros = searches.Median();
    const double stepMicros = steps.Median();
    const auto perRound = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["search us"] = searchMicros;
    state.counters["step us"] = stepMicros;
    state.counters["ratio"] = searchMicros / stepMicros;
    state.counters["worst frame us"] = worstFrames.Median();
    state.counters["frames"] = perRound(static_cast<double>(frames));
    state.counters["hint"] = perRound(static_cast<double>(hinted));
    state.counters["pieces"] = static_cast<double>(master.ballList.size());
}

void BM_HintSearchOnABoardAtRest(benchmark::State& state) { HintSearch(state, Board::AtRest); }
BENCHMARK(BM_HintSearchOnABoardAtRest)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_FirstHintSearchOnABoardAtRestAfterAMove(benchmark::State& state) {
    HintSearch(state, Board::AtRestAfterMove);
}
BENCHMARK(BM_FirstHintSearchOnABoardAtRestAfterAMove)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_HintSearchOnASettlingBoard(benchmark::State& state) { HintSearch(state, Board::Settling); }
BENCHMARK(BM_HintSearchOnASettlingBoard)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
