#include <benchmark/benchmark.h>

#include <string>

#include "config/BSKGameConfig.h"
#include "foundation/NotificationCenter.h"

namespace swish {
namespace {

// Start-up reading of every shipped "Config/" table (60 levels, 20 balls ...).
void BM_CatalogueFirstInit(benchmark::State& state) {
    for (auto _ : state) {
        bool ok = BSKGameConfig::FirstInit();
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_CatalogueFirstInit)->Unit(benchmark::kMicrosecond);

// One level file, read when its level loads.
void BM_LevelFileLoad(benchmark::State& state) {
    LevelData d;
    std::string err;
    for (auto _ : state) {
        bool ok = BSKGameConfig::LoadLevelData(60, d, err);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LevelFileLoad)->Unit(benchmark::kMicrosecond);

// A post with a bag to ten handlers, as "item_add" reaches the booster buttons.
struct Sink {
    int n = 0;
    void On(DelegateNoti::Param p) { n += p->GetValueInt("id"); }
};
void BM_NotifyTenHandlers(benchmark::State& state) {
    auto& bus = NotificationCenter::getInstance();
    Sink sinks[10];
    for (auto& s : sinks) bus.Register("bench_event", DelegateNoti(&s, &Sink::On));
    for (auto _ : state) {
        GenericDictionary bag;
        bag.Add("id", 1);
        bus.Notify("bench_event", bag);
    }
    for (auto& s : sinks) bus.UnRegister("bench_event", DelegateNoti(&s, &Sink::On));
    benchmark::DoNotOptimize(sinks[0].n);
}
BENCHMARK(BM_NotifyTenHandlers);

}  // namespace
}  // namespace swish
