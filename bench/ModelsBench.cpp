#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {
namespace {

std::unique_ptr<Engine> MakeEngine() {
    Log::SetEcho(false);
    EngineOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "swish-bench-models").string();
    return std::make_unique<Engine>(o);
}

// A pointer test against a home screen sized layout: 20 panels of 15 rows,
// each row an image with a label (600 graphics).
void BM_UIRaycastHomeScreen(benchmark::State& state) {
    auto engine = MakeEngine();
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        RectTransform* panel = RectTransform::Create("panel", canvas->gameObject());
        panel->Stretch({20.0f + p, 20}, {-20, -20.0f - p});
        for (int r = 0; r < 15; ++r) {
            RectTransform* row = RectTransform::Create("row", panel->gameObject());
            row->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -125.0f * r});
            row->gameObject()->AddComponent<Image>();
            RectTransform::Create("label", row->gameObject())->gameObject()->AddComponent<Text>();
        }
    }
    engine->RunFrame();
    float y = 0;
    for (auto _ : state) {
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(EventSystem::Raycast({540, y}));
    }
}
BENCHMARK(BM_UIRaycastHomeScreen)->Unit(benchmark::kMicrosecond);

// One frame's step of 500 running tweens (moves, fades of a busy screen).
void BM_TweensUpdate500(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("t");
        Tweens::LocalMove(go->transform, {1, 2, 3}, 5).SetLoops(-1, LoopType::Yoyo);
    }
    engine->RunFrame();  // tweens start on the frame after the one they were made in
    for (auto _ : state) Tweens::Update(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(BM_TweensUpdate500)->Unit(benchmark::kMicrosecond);

// One frame of a busy effect in its steady state: 1000 particles a second
// living 1 s, so about 1000 alive, born and dying every frame.
void BM_ParticleFrame1000(benchmark::State& state) {
    auto engine = MakeEngine();
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    ps->main.maxParticles = 2000;
    ps->main.gravityModifier = 1;
    ps->emission.rateOverTime = 1000;
    ps->Simulate(2, false, true);
    for (auto _ : state) ps->Simulate(1.0f / 60, false, false);
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish
