#include <benchmark/benchmark.h>

#include "data/SaveBenchRig.h"

namespace swish {
namespace {

// One AddCoin with its ledger row, committed durably.
void BM_DataBookedChange(benchmark::State& state) {
    SaveBenchRig rig;
    if (!rig.ok()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    for (auto _ : state) rig.BookedChange();
}
BENCHMARK(BM_DataBookedChange)->Unit(benchmark::kMicrosecond);

// Open with its checks, create and load every record: 1000 ledger rows, 500 attempts.
void BM_DataLoad(benchmark::State& state) {
    SaveBenchRig rig;
    if (!rig.ok() || !rig.Fill(1000, 500)) {
        state.SkipWithError("cannot make the save");
        return;
    }
    for (auto _ : state) rig.Load();
}
BENCHMARK(BM_DataLoad)->Unit(benchmark::kMillisecond);

// One raw autocommit UPDATE with the same settings.
void BM_DataSqliteUpdate(benchmark::State& state) {
    SaveBenchRig rig;
    if (!rig.ok()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    for (auto _ : state) rig.SqliteUpdate();
}
BENCHMARK(BM_DataSqliteUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish
