#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/Const.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/PhysicsBenchScene.h"

namespace swish {
namespace {

struct PhysicsRig {
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsBenchScene> scene;
    explicit PhysicsRig(PhysicsBenchScene::Options o) {
        dir = (std::filesystem::temp_directory_path() / ("swish-physics-bench-" + std::to_string(::getpid()))).string();
        Log::SetEcho(false);
        EngineOptions eo;
        eo.dataDir = dir;
        engine = std::make_unique<Engine>(eo);
        scene = std::make_unique<PhysicsBenchScene>(o);
    }
    ~PhysicsRig() {
        scene.reset();
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// One fixed step (4 substeps, events, nets) of a machine with resting and
// flying balls: (resting, flying, nets).
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsBenchScene::Options o;
    o.restingBalls = static_cast<int>(state.range(0));
    o.flyingBalls = static_cast<int>(state.range(1));
    o.nets = static_cast<int>(state.range(2));
    o.ballLayer = Const::LAYER_MASK_BALL;
    PhysicsRig rig(o);
    for (auto _ : state) rig.scene->Step();
}
BENCHMARK(BM_PhysicsStep)
    ->Args({6, 2, 2})    // physics.step.machine
    ->Args({6, 2, 0})    // the same without nets
    ->Args({80, 20, 2})  // physics.step.balls100
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish
