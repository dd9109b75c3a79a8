// The blast of the largest bomb on a full board, beside one physics step of the same board: the
// area gathering its pieces in a physics step, the blast's damage and the removal with refills.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/Ball.h"
#include "board/Bomb.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "scene/BoardSetup.h"
#include "scene/PlayerInfoSetup.h"
#include "scene/ResourceSetup.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

constexpr int boardBalls = 98;
// Fixed steps for a filled board to come to rest before it is measured.
constexpr int settleSteps = 100;

// The game's scene with a stage of plain balls whose goals never close.
struct Board {
    Board() {
        BuildResources(scene);
        BuildBoard(scene, scene.Root().AddChild("World"));
        BuildPlayerInfo(scene);
        auto& db = scene.Managers().Add(std::make_unique<DBManager>());
        db.SetTestMissionInfo(9, 0, {.ballCount = boardBalls, .starGoals = {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30}});
        PlayerInfoManager::GetInstance()->SetStageNum(9);
        master = GameMaster::GetInstance();
        physics = scene.Managers().Find<platform::PhysicsWorld>();
        master->SetGoalFlags({DataMaster::GoalType::Star});
        master->ResetAllGoalCounts();
        master->SetBallTypePercent();
    }

    // Rows of eight in mixed colours, settled; the middle ball of the fifth row is the bomb.
    Ball& Fill() {
        master->ClearAllBall();
        Ball* bomb = nullptr;
        for (int i = 0; i < boardBalls; ++i) {
            Ball& ball = *master->ballPool->Pop()->GetComponent<Ball>();
            ball.InitBall(static_cast<Kind>(i % 5), i + 1);
            ball.SetLocalPosition({-2.45f + 0.7f * static_cast<float>(i % 8), -3.6f + 0.7f * static_cast<float>(i / 8)});
            master->ballList.push_back(ball.Handle());
            if (i == 4 * 8 + 4) bomb = &ball;
        }
        bomb->InitBomb(BombKind::BombXL);
        for (int i = 0; i < settleSteps; ++i) physics->Step();
        return *bomb;
    }

    platform::Scene scene;
    GameMaster* master = nullptr;
    platform::PhysicsWorld* physics = nullptr;
};

// The baseline: one physics step of the board just as the blast below finds it.
void PhysicsStepOfAFullBoard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        board.Fill();
        state.ResumeTiming();
        board.physics->Step();
    }
}
BENCHMARK(PhysicsStepOfAFullBoard)->Unit(benchmark::kMicrosecond);

// What a set-off XL bomb costs: the physics step in which its area gathers the pieces it reaches
// (the step itself, as above, and the trigger's test of every piece), and the blast: damage,
// score, goals and a refill for every piece taken.
void BombXLAreaStepOnAFullBoard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        Ball& bomb = board.Fill();
        state.ResumeTiming();
        board.master->SetBombArea(&bomb);
        board.physics->Step();
        state.PauseTiming();
        state.counters["area"] = static_cast<double>(board.master->GetBombModel(BombKind::BombXL)->GetBombAreaBallsCount());
        board.master->DisableBombArea(&bomb);
        state.ResumeTiming();
    }
}
BENCHMARK(BombXLAreaStepOnAFullBoard)->Unit(benchmark::kMicrosecond);

void BombXLBlastOnAFullBoard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        Ball& bomb = board.Fill();
        board.master->SetBombArea(&bomb);
        board.physics->Step();
        ::Bomb* area = board.master->GetBombModel(BombKind::BombXL);
        state.counters["area"] = static_cast<double>(area->GetBombAreaBallsCount());
        state.ResumeTiming();
        board.master->Bomb(area);
        board.master->DisableBombArea(&bomb);
        benchmark::DoNotOptimize(board.master->ballList.size());
        state.PauseTiming();
        // The blasted pieces go back to the pool half a second later.
        for (int frame = 0; frame < 40; ++frame) board.scene.AdvanceFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BombXLBlastOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
