// The stage table load at start, against a plain copy of the same bytes: the load should stay
// within ten times the copy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/DBManager.h"

namespace {

using StageInfo = DBManager::StageInfo;

constexpr int stages = 2000;
constexpr int stepsPerStage = 3;

// 2,000 stages of three mission steps, their goals and obstacles varying from line to line.
std::string MakeTable() {
    std::string text;
    for (int stage = 1; stage <= stages; ++stage) {
        for (int step = 0; step < stepsPerStage; ++step) {
            StageInfo info{.limitType = stage % 3 == 0 ? DataMaster::LimitType::Time : DataMaster::LimitType::Turn,
                           .stageNum = stage,
                           .limit = 20 + (stage + step) % 40,
                           .ballCount = 60 + stage % 8};
            info.starPers[static_cast<std::size_t>(stage % 5)] = 0;
            info.starGoals[static_cast<std::size_t>((stage + step) % 5)] = 10 + step * 5;
            info.rockCounts = {stage % 7, step, 0};
            info.rockGoal = stage % 7 + step;
            info.jellyCounts[static_cast<std::size_t>((stage + step) % 10)] = stage % 9;
            info.jellyGoal = stage % 9;
            info.scoreGoal = stage % 4 == 0 ? 1000 * stage : 0;
            info.scoreMax = 5000 + 10 * stage;
            info.bossHp = step == 2 ? 10 + stage % 20 : 0;
            info.bossType = step == 2 ? u'B' : u'0';
            info.ufoGoals[static_cast<std::size_t>(stage % 10)] = stage % 3;
            info.ufoHps = {stage % 3 == 0 ? 0 : 3, 0};
            info.timeBombCounts[static_cast<std::size_t>(stage % 15)] = stage % 2;
            info.colorBatG[static_cast<std::size_t>(step)] = stage % 4;
            info.cloudPos = stage % 5 == 0 ? 101000101 : StageInfo::defaultCode;
            info.blockSectorJelly = 111000111;
            info.blockSectorBox = 100010001;
            text += DBManager::GetDBText(info) + '\n';
        }
    }
    return text;
}

void BM_LoadStageTable(benchmark::State& state) {
    const std::string table = MakeTable();
    DBManager db;
    for (auto _ : state) {
        DBManager::LoadReport report = db.InputDBData(table);
        benchmark::DoNotOptimize(report);
        if (report.recordCount != stages * stepsPerStage) state.SkipWithError("the table did not load whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(table.size()));
    state.counters["lines"] = stages * stepsPerStage;
}
BENCHMARK(BM_LoadStageTable)->Unit(benchmark::kMillisecond);

// The physical floor: the same bytes copied once.
void BM_CopyStageTableBytes(benchmark::State& state) {
    const std::string table = MakeTable();
    std::vector<char> copy(table.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), table.data(), table.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(table.size()));
}
BENCHMARK(BM_CopyStageTableBytes)->Unit(benchmark::kMillisecond);

}  // namespace
