// `swish --bench` figures of the physics world, one fixed step each, on the
// game's own tray and machine (see PhysicsBenchScene): 6 balls resting and
// 2 thrown ("physics.step.machine"), 100 and 300 thrown
// ("physics.step.balls100", "physics.step.balls300"); beside the first two
// the same bodies in a bare Bullet world with the same substeps
// ("physics.bullet.machine", "physics.bullet.balls100"), so that what our
// layer adds reads as a ratio measured in the same run.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/PhysicsBenchScene.h"
#include "platform/engine/Engine.h"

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

AppCommands::BenchFigure Figure(int resting, int flying, bool bare) {
    return [resting, flying, bare](const AppOptions&) -> std::function<void()> {
        auto rig = std::make_shared<PhysicsRig>();
        rig->dir = (std::filesystem::temp_directory_path() / ("swish-physics-" + std::to_string(::getpid()))).string();
        EngineOptions eo;
        eo.dataDir = rig->dir;
        rig->engine = std::make_unique<Engine>(eo);
        PhysicsBenchScene::Options o;
        o.restingBalls = resting;
        o.flyingBalls = flying;
        o.bare = bare;
        rig->scene = std::make_unique<PhysicsBenchScene>(o);
        return [rig] { rig->scene->Step(); };
    };
}

AppRegistrar reg([] {
    AppCommands::AddBenchFigure("physics.step.machine", Figure(6, 2, false), 500, 10);
    AppCommands::AddBenchFigure("physics.bullet.machine", Figure(6, 2, true), 500, 10);
    AppCommands::AddBenchFigure("physics.step.balls100", Figure(0, 100, false), 300, 11);
    AppCommands::AddBenchFigure("physics.bullet.balls100", Figure(0, 100, true), 300, 11);
    AppCommands::AddBenchFigure("physics.step.balls300", Figure(0, 300, false), 100, 12);
});

}  // namespace
}  // namespace swish
