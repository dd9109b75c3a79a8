// Selecting and releasing a 20-ball link on a full board: the link search, its resolution and the
// removal pass with refills.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "scene/BoardSetup.h"
#include "scene/PlayerInfoSetup.h"
#include "scene/ResourceSetup.h"

namespace {

using Kind = DataMaster::BallType;

constexpr int boardBalls = 98;
constexpr int linkBalls = 20;

// Rows of eight, 0.7 apart; the link fills the first rows, the other colours sit above it in
// stripes that never touch a ball of their own colour across rows.
void Fill(GameMaster& master) {
    master.ClearAllBall();
    for (int i = 0; i < boardBalls; ++i) {
        Ball& ball = *master.ballPool->Pop()->GetComponent<Ball>();
        const int row = i / 8;
        const Kind colour = i < linkBalls ? Kind::Yellow : static_cast<Kind>(1 + (row + i) % 4);
        ball.InitBall(colour, i + 1);
        ball.SetLocalPosition({-2.45f + 0.7f * static_cast<float>(i % 8), -3.6f + 0.7f * static_cast<float>(row)});
        master.ballList.push_back(ball.Handle());
    }
}

void LinkOfTwenty(benchmark::State& state) {
    platform::Scene scene;
    BuildResources(scene);
    BuildBoard(scene, scene.Root().AddChild("World"));
    BuildPlayerInfo(scene);
    auto& db = scene.Managers().Add(std::make_unique<DBManager>());
    db.SetTestMissionInfo(9, 0, {.ballCount = boardBalls, .starGoals = {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30}});
    PlayerInfoManager::GetInstance()->SetStageNum(9);
    GameMaster& master = *GameMaster::GetInstance();
    master.SetGoalFlags({DataMaster::GoalType::Star});
    master.ResetAllGoalCounts();
    master.SetBallTypePercent();
    master.leftTurn = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(master);
        master.isDestroyPlaying = false;
        state.ResumeTiming();
        master.FindClickMatchBalls(master.ballList.front().Get());
        state.counters["link"] = static_cast<double>(master.checkList.size());
        master.MatchCheck();
        benchmark::DoNotOptimize(master.deadList.size());
        state.PauseTiming();
        scene.AdvanceFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(LinkOfTwenty)->Unit(benchmark::kMicrosecond);

}  // namespace
