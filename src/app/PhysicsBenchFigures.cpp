// `swish --bench` figures of the physics world, one fixed step each, on the
// game's own tray and machine (see PhysicsBenchScene): 6 balls resting and
// 2 thrown ("physics.step.machine"), 100 and 300 thrown
// ("physics.step.balls100", "physics.step.balls300"); beside the first two
// the same bodies in a bare Bullet world with the same substeps
// ("physics.bullet.machine", "physics.bullet.balls100"), timed in turns with
// them, so that what our layer adds reads as a ratio measured in the same
// run under the same load.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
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

std::shared_ptr<PhysicsRig> MakeRig(int resting, int flying, bool bare) {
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
    return rig;
}

AppCommands::BenchFigure Figure(int resting, int flying) {
    return [resting, flying](const AppOptions&) -> std::function<void()> {
        auto rig = MakeRig(resting, flying, false);
        return [rig] { rig->scene->StepGame(); };
    };
}

// The game's world and its bare copy from one scene, stepped in turns.
AppCommands::BenchPair Pair(int resting, int flying) {
    return [resting, flying](const AppOptions&) {
        auto rig = MakeRig(resting, flying, true);
        return std::make_pair(std::function<void()>([rig] { rig->scene->StepGame(); }),
                              std::function<void()>([rig] { rig->scene->StepBare(); }));
    };
}

}  // namespace

void RegisterPhysicsBenchFigures() {
    AppCommands::AddBenchPair("physics.step.machine", "physics.bullet.machine", Pair(6, 2), 500, 10);
    AppCommands::AddBenchPair("physics.step.balls100", "physics.bullet.balls100", Pair(0, 100), 300, 11);
    AppCommands::AddBenchFigure("physics.step.balls300", Figure(0, 300), 100, 12);
}

}  // namespace swish
