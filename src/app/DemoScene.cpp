// The small "demo" scene that exercises the loop until the game's scenes
// exist, the engine frame figure of --bench, and the core summary fields.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/DemoBall.h"
#include "platform/engine/BenchmarkScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace swish {
namespace {

DemoBall* FindDemoBall() {
    auto* ball = GameObject::Find("DemoBall");
    return ball ? ball->GetComponent<DemoBall>() : nullptr;
}
// "" (left out of the summary) outside the demo scene.
std::string DemoBounces() {
    auto* c = FindDemoBall();
    return c ? std::to_string(c->bounces) : "";
}
std::string DemoKicks() {
    auto* c = FindDemoBall();
    return c ? std::to_string(c->kicks) : "";
}

// One Engine with the benchmark scene, in a data directory of its own.
struct FrameBench {
    std::string dir;
    std::unique_ptr<Engine> engine;
    explicit FrameBench(const AppOptions& o) {
        dir = (std::filesystem::temp_directory_path() / ("swish-bench-" + std::to_string(::getpid()))).string();
        EngineOptions eo = o.ToEngineOptions();
        eo.headless = true;
        eo.dataDir = dir;
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(eo);
        BenchmarkScene::Register(1000, 100);
        SceneManager::LoadNow(BenchmarkScene::kName);
        engine->RunFrames(5);
    }
    ~FrameBench() {
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

void RegisterDemoScene() {
    AppCommands::AddSummaryField("game_time", [] { return std::to_string(Time::time()); });
    AppCommands::AddSummaryField("fixed_steps", [] {
        return Engine::Exists() ? std::to_string(Engine::Get().fixedStepCount()) : std::string("0");
    });
    AppCommands::AddSummaryField("demo_bounces", DemoBounces);
    AppCommands::AddSummaryField("demo_kicks", DemoKicks);
    AppCommands::AddBenchFigure("engine.frame", [](const AppOptions& o) -> std::function<void()> {
        auto bench = std::make_shared<FrameBench>(o);
        return [bench] { bench->engine->RunFrame(); };
    }, 300);
}

void StartDemoScene(Engine&, const AppOptions&) {
    SceneManager::Register("demo", [] {
        auto* floor = GameObject::Create("Floor");
        floor->tag = "floor";
        auto* ball = GameObject::Create("DemoBall");
        ball->transform.localPosition = {0, 2, 0};
        ball->AddComponent<DemoBall>();
    });
}

}  // namespace swish
