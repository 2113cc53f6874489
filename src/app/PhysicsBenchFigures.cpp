// `swish --bench` figures of the physics world: one fixed step of the
// machine scene with 6 resting and 2 flying balls and 2 nets
// ("physics.step.machine"), and with 100 balls ("physics.step.balls100").
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "foundation/Const.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/PhysicsBenchScene.h"

namespace swish {
namespace {

struct PhysicsRig {
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsBenchScene> scene;
    ~PhysicsRig() {
        scene.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

AppCommands::BenchFigure Figure(int resting, int flying) {
    return [resting, flying](const AppOptions&) -> std::function<void()> {
        auto rig = std::make_shared<PhysicsRig>();
        rig->dir = (std::filesystem::temp_directory_path() / ("swish-physics-" + std::to_string(::getpid()))).string();
        EngineOptions eo;
        eo.dataDir = rig->dir;
        rig->engine = std::make_unique<Engine>(eo);
        PhysicsBenchScene::Options o;
        o.restingBalls = resting;
        o.flyingBalls = flying;
        o.nets = 2;
        o.ballLayer = Const::LAYER_MASK_BALL;
        rig->scene = std::make_unique<PhysicsBenchScene>(o);
        return [rig] { rig->scene->Step(); };
    };
}

AppRegistrar reg([] {
    AppCommands::AddBenchFigure("physics.step.machine", Figure(6, 2), 500, 10);
    AppCommands::AddBenchFigure("physics.step.balls100", Figure(80, 20), 500, 11);
});

}  // namespace
}  // namespace swish
