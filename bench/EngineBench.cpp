#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/BenchmarkScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace swish {
namespace {

// A headless engine in a data directory of its own, removed afterwards.
struct BenchEngine {
    std::string dir;
    std::unique_ptr<Engine> engine;
    BenchEngine() {
        dir = (std::filesystem::temp_directory_path() / ("swish-bench-" + std::to_string(::getpid()))).string();
        Log::SetEcho(false);
        EngineOptions o;
        o.dataDir = dir;
        engine = std::make_unique<Engine>(o);
    }
    ~BenchEngine() {
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// One frame of a scene of 1000 objects with update components and 100
// running routines (the figure `swish --bench` reports as engine.frame).
void BM_EngineFrame(benchmark::State& state) {
    BenchEngine b;
    BenchmarkScene::Register(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SceneManager::LoadNow(BenchmarkScene::kName);
    b.engine->RunFrames(5);
    for (auto _ : state) b.engine->RunFrame();
}
BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Args({100, 10})->Unit(benchmark::kMicrosecond);

// Building a small object tree as a template and destroying it again.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    BenchEngine b;
    Templates::Register("bench.tree", [](GameObject* parent) {
        auto* g = GameObject::Create("tree", parent);
        for (int i = 0; i < 8; ++i) GameObject::Create("leaf", g);
        return g;
    });
    for (auto _ : state) {
        Destroy(Templates::Instantiate("bench.tree"));
        b.engine->RunFrame();
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish
