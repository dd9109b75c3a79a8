// The stage table load at start, from the shipped table already in memory, against a plain copy
// of the same bytes timed in the same iteration (the one going first alternating, so both find
// the bytes in the same cache state); medians of both. Goal: the load stays within ten times the
// copy. Also the whole of what the start pays: the file read and the load.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/DBManager.h"
#include "platform/TextFile.h"

namespace {

using bench::Clock;

std::string ShippedTable() {
    platform::TextFileResult file = platform::ReadTextFile(DBManager::StageTablePath(), DBManager::maxTableBytes);
    return file.text ? std::string(*file.text) : std::string();
}

void BM_LoadStageTable(benchmark::State& state) {
    const std::string table = ShippedTable();
    if (table.empty()) state.SkipWithError("the shipped stage table cannot be read");
    std::vector<char> copy(table.size());
    DBManager db;
    bench::Samples loads;
    bench::Samples copies;
    bool copyFirst = true;
    int records = 0;
    const auto timeCopy = [&] {
        const Clock::time_point start = Clock::now();
        std::memcpy(copy.data(), table.data(), table.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copies.Add(Clock::now() - start);
    };
    for (auto _ : state) {
        if (copyFirst) timeCopy();
        const Clock::time_point start = Clock::now();
        const DBManager::LoadReport report = db.InputDBData(table);
        loads.Add(Clock::now() - start);
        records = report.recordCount;
        if (!copyFirst) timeCopy();
        copyFirst = !copyFirst;
    }
    state.counters["load us"] = loads.Median();
    state.counters["copy us"] = copies.Median();
    state.counters["ratio"] = loads.Median() / copies.Median();
    state.counters["records"] = records;
    state.counters["bytes"] = static_cast<double>(table.size());
}
BENCHMARK(BM_LoadStageTable)->Unit(benchmark::kMicrosecond);

void BM_ReadAndLoadStageTable(benchmark::State& state) {
    for (auto _ : state) {
        DBManager db;
        db.LoadTextAsset(DBManager::StageTablePath());
        benchmark::DoNotOptimize(db.InitAdv());
    }
}
BENCHMARK(BM_ReadAndLoadStageTable)->Unit(benchmark::kMicrosecond);

}  // namespace
