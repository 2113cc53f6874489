// The shooting content, the demo thrower of --autoplay, the shot sweep of
// --sweep and the play figures of the summary.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppStartup.h"
#include "app/AppRegistrations.h"
#include "content/AutoThrower.h"
#include "content/FlickBot.h"
#include "content/ShootingContent.h"
#include "content/ShotSweep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"

namespace swish {
namespace {

std::string Field(int GameController::*member) {
    auto* gc = GameController::instance.get();
    return gc ? std::to_string(gc->*member) : "";
}

// Into the shooting scene of the run (the test scene by default) through
// the start scene, for the trial commands; 0, or the exit code of a refusal.
int EnterShootingScene(Engine& engine, const AppOptions& o, const char* who) {
    Log::SetEcho(false);
    AppStartup::Start(engine, o);
    std::string scene = o.scene.empty() ? ShootingContent::kTestScene : o.scene;
    if (!SceneManager::LoadNow(scene)) {
        std::fprintf(stderr, "swish: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    for (int i = 0; i < 600 && !GameController::instance; ++i) engine.RunFrame();
    engine.RunSeconds(0.5);
    if (!GameController::instance) {
        std::fprintf(stderr, "swish: %s needs a shooting scene\n", who);
        return 2;
    }
    return 0;
}

int RunSweep(Engine& engine, const AppOptions& o) {
    if (int refused = EnterShootingScene(engine, o, "the sweep")) return refused;
    std::vector<float> sides;
    for (int k = -12; k <= 12; ++k) sides.push_back(0.1f * static_cast<float>(k));
    std::vector<float> heights;
    // Up to past the top of the screen: longer flicks all throw alike.
    for (int k = 0; k <= 24; ++k) heights.push_back(0.1f * static_cast<float>(k));
    auto trials = ShotSweep::Grid(sides, heights);
    std::fputs(ShotSweep::Report(trials, sides, heights).c_str(), stdout);
    return 0;
}

int RunFlickBot(Engine& engine, const AppOptions& o) {
    if (int refused = EnterShootingScene(engine, o, "the flick bot")) return refused;
    FlickBot bot(o.seed);
    std::fputs(FlickBot::Report(bot.Run(40)).c_str(), stdout);
    return 0;
}

// One frame of the test shooting scene while the demo thrower plays it
// (six balls in flight or rolling back, cloth nets, triggers).
struct PlayBench {
    std::string dir;
    std::unique_ptr<Engine> engine;
    explicit PlayBench(const AppOptions& o) {
        dir = (std::filesystem::temp_directory_path() / ("swish-bench-play-" + std::to_string(::getpid()))).string();
        EngineOptions eo = o.ToEngineOptions();
        eo.headless = true;
        eo.dataDir = dir;
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(eo);
        ShootingContent::Register();
        AutoThrower::enabledForScenes = true;
        SceneManager::LoadNow(ShootingContent::kTestScene);
        engine->RunSeconds(5);  // into play, balls in the air
    }
    ~PlayBench() {
        AutoThrower::enabledForScenes = false;
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

void RegisterShootingApp() {
    // Named "content": --check-data runs these hooks to see every template.
    AppCommands::AddCommand({"sweep", "throw a grid of flicks from every tray slot and print where they score",
                             RunSweep});
    AppCommands::AddCommand({"flick-bot",
                             "throw 40 natural flicks at the ring from every tray slot, as a player would (aim on "
                             "screen, a wobbly hand), and print the hit rate and the clean share of the goals per slot",
                             RunFlickBot});
    AppCommands::AddBenchFigure("shooting.frame_autoplay", [](const AppOptions& o) -> std::function<void()> {
        auto b = std::make_shared<PlayBench>(o);
        return [b] { b->engine->RunFrame(); };
    }, 600, 20);
    AppCommands::AddSummaryField("score", [] { return Field(&GameController::score); });
    AppCommands::AddSummaryField("shots", [] { return Field(&GameController::shootCount); });
    AppCommands::AddSummaryField("goals", [] { return Field(&GameController::fieldGoalCount); });
    AppCommands::AddSummaryField("clean_goals", [] { return Field(&GameController::numClear); });
    AppCommands::AddSummaryField("best_combo", [] { return Field(&GameController::maxCombo); });
}

void StartShootingApp(Engine&, const AppOptions& o) {
    ShootingContent::Register();
    AutoThrower::enabledForScenes = o.autoplay;
    AutoThrower::seed = o.seed;
}

}  // namespace swish
