// The arcade and time attack scenes: their registration, the panel handling of --autoplay, the
// game figures of --summary and the frame.arcade / startup.arcade figures
// of --bench.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppCommands.h"
#include "app/AppStartup.h"
#include "app/AppRegistrations.h"
#include "content/ArcadeScenes.h"
#include "content/AutoThrower.h"
#include "content/ModeAutoPlayer.h"
#include "content/ModeSummary.h"
#include "data/DataPlayer.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"

namespace swish {
namespace {

// "" (left out) until a mode scene has run in this process.
std::string Figure(int ModeSummary::Figures::*field) {
    const auto& f = ModeSummary::last;
    return f.valid ? std::to_string(f.*field) : "";
}

// Keys other shooting scenes print too: theirs is the live game controller.
std::string Shared(int ModeSummary::Figures::*field, int GameController::*live) {
    if (ModeSummary::last.valid) return Figure(field);
    auto* gc = GameController::instance.get();
    return gc ? std::to_string(gc->*live) : "";
}

std::string Best() {
    const auto& f = ModeSummary::last;
    if (!f.valid) return "";
    DataPlayer& p = DataPlayer::getInstance();
    return std::to_string(f.mode == 9902 ? p.getBestTimeMode() : p.getBestArcade());
}

std::string CoinsAfter() {
    if (!ModeSummary::last.valid) return "";
    return std::to_string(DataPlayer::getInstance().NumCoin());
}

// A fresh engine in a data directory of its own, with the app's start hooks.
struct ArcadeRig {
    std::string dir;
    std::unique_ptr<Engine> engine;

    ArcadeRig(const AppOptions& o, const char* tag, bool autoplay) {
        static int serial = 0;
        dir = (std::filesystem::temp_directory_path() /
               ("swish-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                  .string();
        AppOptions run = o;
        run.headless = true;
        run.dataDir = dir;
        run.autoplay = autoplay;
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(run.ToEngineOptions());
        AppStartup::Start(*engine, run);
        ModeAutoPlayer::endRunAfterResult = false;  // keep playing: game after game
    }
    ~ArcadeRig() {
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Frames until the arcade scene has run its first frame (through the
    // start scene); false if it never does.
    bool RunToArcade() {
        SceneManager::LoadNow(ArcadeScenes::kArcade);
        for (int i = 0; i < 600; ++i) {
            engine->RunFrame();
            if (GameController::instance && SceneManager::activeSceneName() == ArcadeScenes::kArcade) {
                engine->RunFrame();  // the scene switched at the end of that frame: its first frame
                return true;
            }
        }
        return false;
    }
};

// CPU time of one frame of a running arcade game played by the demo
// thrower: 3600 frames are a minute of play at 60 frames per second.
std::function<void()> FrameArcade(const AppOptions& o) {
    auto rig = std::make_shared<ArcadeRig>(o, "arcade-frame", true);
    if (!rig->RunToArcade()) return {};
    rig->engine->RunSeconds(3.0);  // past the count-down
    return [rig] { rig->engine->RunFrame(); };
}

// From a new process's engine to the first frame of the built arcade scene,
// through the start path (the count-down has not run yet). The step also
// tears the previous run's engine down.
std::function<void()> StartupArcade(const AppOptions& o) {
    auto last = std::make_shared<std::unique_ptr<ArcadeRig>>();
    return [o, last] {
        last->reset();
        *last = std::make_unique<ArcadeRig>(o, "arcade-start", false);
        (*last)->RunToArcade();
    };
}

void AddSummaryFields() {
    AppCommands::AddSummaryField("scene", [] {
        return ModeSummary::last.valid ? nlohmann::json(ModeSummary::last.scene).dump() : std::string();
    });
    AppCommands::AddSummaryField("mode", [] { return Figure(&ModeSummary::Figures::mode); });
    AppCommands::AddSummaryField("score", [] { return Shared(&ModeSummary::Figures::score, &GameController::score); });
    AppCommands::AddSummaryField("best", Best);
    AppCommands::AddSummaryField("shots", [] { return Shared(&ModeSummary::Figures::shots, &GameController::shootCount); });
    AppCommands::AddSummaryField("goals", [] { return Shared(&ModeSummary::Figures::goals, &GameController::fieldGoalCount); });
    AppCommands::AddSummaryField("clean", [] { return Figure(&ModeSummary::Figures::clean); });
    AppCommands::AddSummaryField("max_combo", [] { return Figure(&ModeSummary::Figures::maxCombo); });
    AppCommands::AddSummaryField("clean_goals", [] { return Shared(&ModeSummary::Figures::clean, &GameController::numClear); });
    AppCommands::AddSummaryField("best_combo", [] { return Shared(&ModeSummary::Figures::maxCombo, &GameController::maxCombo); });
    AppCommands::AddSummaryField("coins_before", [] {
        return ModeSummary::haveCoinsBefore ? std::to_string(ModeSummary::coinsBefore) : std::string();
    });
    AppCommands::AddSummaryField("coins_after", CoinsAfter);
    AppCommands::AddSummaryField("revives", [] { return Figure(&ModeSummary::Figures::revives); });
    AppCommands::AddSummaryField("data_dir", [] { return nlohmann::json(Device::persistentDataPath()).dump(); });
}

}  // namespace

void RegisterModesApp() {
    AppCommands::AddBenchFigure("frame.arcade", FrameArcade, 3600, 20);
    AppCommands::AddBenchFigure("startup.arcade", StartupArcade, 30, 21);
}

void StartModesApp(Engine&, const AppOptions& o) {
    ArcadeScenes::Register();
    ModeAutoPlayer::endRunAfterResult = o.autoplay;
    ModeAutoPlayer::seed = o.seed;
    // Here rather than at static start, so these win over keys of the
    // same name registered by other files.
    AddSummaryFields();
}

}  // namespace swish
