#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/PhysicsBenchScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"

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

// One fixed step (4 substeps, events, nets) of the game's tray and machine
// with resting and thrown balls: (resting, thrown, nets, bare Bullet).
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsBenchScene::Options o;
    o.restingBalls = static_cast<int>(state.range(0));
    o.flyingBalls = static_cast<int>(state.range(1));
    o.nets = state.range(2) != 0;
    o.bare = state.range(3) != 0;
    PhysicsRig rig(o);
    for (auto _ : state) rig.scene->Step();
}
BENCHMARK(BM_PhysicsStep)
    ->Args({6, 2, 1, 0})    // physics.step.machine
    ->Args({6, 2, 1, 1})    // physics.bullet.machine
    ->Args({6, 2, 0, 0})    // the machine without nets
    ->Args({0, 100, 1, 0})  // physics.step.balls100
    ->Args({0, 100, 1, 1})  // physics.bullet.balls100
    ->Args({0, 300, 1, 0})  // physics.step.balls300
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// One cloth substep of a net of the game's size that never rests: alone,
// and with a ball held inside it.
void BM_ClothSubstep(benchmark::State& state) {
    Log::SetEcho(false);
    EngineOptions eo;
    eo.dataDir = (std::filesystem::temp_directory_path() / ("swish-cloth-bench-" + std::to_string(::getpid()))).string();
    {
        Engine engine(eo);
        GameObject* go = GameObject::Create("net");
        auto* net = go->AddComponent<Cloth>();
        net->topRadius = 0.48f;
        net->bottomRadius = 0.3f;
        net->length = 0.75f;
        net->sleepSpeed = 0;
        if (state.range(0)) {
            GameObject* ball = GameObject::Create("ball");
            ball->transform.SetPosition({0, -0.3f, 0});
            ball->AddComponent<SphereCollider>()->radius = 0.25f;
            ball->AddComponent<RigidBody>()->SetKinematic(true);
            net->SetSphereColliders({ClothSphereColliderPair(ball->GetComponent<SphereCollider>())});
        }
        for (auto _ : state) net->Simulate(0.01f);
    }
    Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(eo.dataDir, ec);
}
BENCHMARK(BM_ClothSubstep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish
