// The level mode's scene: its registration as the default scene of a run,
// --levels and --attempts for --autoplay, the "levels" and "home_views"
// keys of --summary
// and the frame.level figure of --bench.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppCommands.h"
#include "app/AppStartup.h"
#include "app/AppRegistrations.h"
#include "content/HomeAutoPlayer.h"
#include "content/LevelAutoPlayer.h"
#include "content/LevelScene.h"
#include "level/LevelController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"

namespace swish {
namespace {

// "A-B" or "A" with 1 <= A <= B; the upper bound is checked against the
// level table when the run starts.
bool ParseRange(const std::string& v, int& a, int& b) {
    size_t dash = v.find('-');
    auto num = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(s.c_str());
        return out >= 1;
    };
    if (dash == std::string::npos) {
        if (!num(v, a)) return false;
        b = a;
        return true;
    }
    return num(v.substr(0, dash), a) && num(v.substr(dash + 1), b) && a <= b;
}

std::string LevelsJson() {
    if (LevelAutoPlayer::results.empty()) return "";
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& r : LevelAutoPlayer::results) {
        nlohmann::json o;
        o["level"] = r.level;
        if (r.skipped) {
            o["skipped"] = true;
        } else {
            o["passed"] = r.passed;
            o["stars"] = r.stars;
            o["score"] = r.score;
            o["goals"] = r.goals;
            o["clean"] = r.clean;
            o["max_combo"] = r.maxCombo;
            o["gems"] = r.gems;
            o["revives"] = r.revives;
            o["attempts"] = r.attempts;
        }
        arr.push_back(o);
    }
    return arr.dump();
}

// A fresh engine in a data directory of its own, with the app's start hooks.
struct LevelRig {
    std::string dir;
    std::unique_ptr<Engine> engine;

    explicit LevelRig(const AppOptions& o) {
        dir = (std::filesystem::temp_directory_path() / ("swish-level-frame-" + std::to_string(::getpid()))).string();
        AppOptions run = o;
        run.headless = true;
        run.dataDir = dir;
        run.autoplay = true;
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(run.ToEngineOptions());
        AppStartup::Start(*engine, run);
        LevelAutoPlayer::endRunAtEnd = false;
        LevelAutoPlayer::from = 1;  // play on, level after level
        LevelAutoPlayer::to = 60;
    }
    ~LevelRig() {
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// CPU time of one frame of level 1 played by the bots, past the home, the
// glide, the start panel and the count-down.
std::function<void()> FrameLevel(const AppOptions& o) {
    auto rig = std::make_shared<LevelRig>(o);
    SceneManager::LoadNow(LevelScene::kName);
    for (int i = 0; i < 3600; ++i) {
        rig->engine->RunFrame();
        auto* gc = GameController::instance.get();
        if (gc && gc->gameState == GameController::State::InGame && gc->isPlaying) break;
    }
    auto* gc = GameController::instance.get();
    if (!gc || gc->gameState != GameController::State::InGame) return {};
    return [rig] { rig->engine->RunFrame(); };
}

}  // namespace

void RegisterLevelApp() {
    AppCommands::AddOption({"levels", "A-B", "with --autoplay in GameLevel: play levels A to B in one run",
                            [](const std::string& v) {
                                int a = 0, b = 0;
                                return ParseRange(v, a, b) ? std::string()
                                                           : "wants a level range like 1-60, not '" + v + "'";
                            }});
    AppCommands::AddOption({"attempts", "N", "with --levels: tries of a failed level before moving on (default 3)",
                            [](const std::string& v) {
                                if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos ||
                                    std::atoi(v.c_str()) < 1)
                                    return "wants a count of 1 or more, not '" + v + "'";
                                return std::string();
                            }});
    // The game's main mode and home: a run starts there.
    AppCommands::SetDefaultScene(LevelScene::kName);
    AppCommands::AddSummaryField("levels", LevelsJson);
    AppCommands::AddSummaryField("home_views", [] {
        if (HomeAutoPlayer::viewsOpened.empty()) return std::string();
        return nlohmann::json(HomeAutoPlayer::viewsOpened).dump();
    });
    AppCommands::AddBenchFigure("frame.level", FrameLevel, 3600, 22);
}

void StartLevelApp(Engine&, const AppOptions& o) {
    LevelScene::Register();
    LevelAutoPlayer::seed = o.seed;
    LevelAutoPlayer::endRunAtEnd = o.autoplay;
    if (o.Has("levels")) ParseRange(o.Get("levels"), LevelAutoPlayer::from, LevelAutoPlayer::to);
    if (o.Has("attempts")) LevelAutoPlayer::attempts = std::atoi(o.Get("attempts").c_str());
    // A plain --autoplay goes round the home's views before its level.
    HomeAutoPlayer::walkRoute = o.autoplay && !o.Has("levels");
}

}  // namespace swish
