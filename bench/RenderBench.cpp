// Frames per second of the desktop renderer (software GL under Xvfb): 30 lit
// primitives, 2 cloth nets and a full-screen HUD at 540 x 960.
#ifdef SWISH_HAS_DESKTOP
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/RenderTestScene.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace swish {
namespace {

void BM_RenderFrame(benchmark::State& state) {
    if (!DesktopWindow::DisplayAvailable()) {
        state.SkipWithError(DesktopApp::NoDisplayHint());
        return;
    }
    std::string dir = (std::filesystem::temp_directory_path() / ("swish-render-bench-" + std::to_string(::getpid()))).string();
    Log::SetEcho(false);
    {
        EngineOptions eo;
        eo.dataDir = dir;
        Engine engine(eo);
        DesktopApp app(engine);
        DesktopOptions o;
        o.hidden = false;  // a mapped window, as a player has
        o.vsync = false;   // measure the renderer, not the display
        o.audio = false;
        o.capFrameRate = false;
        if (!app.Open(o)) {
            state.SkipWithError(app.error().c_str());
            return;
        }
        RenderTestScene::Options so;
        so.extraPrimitives = static_cast<int>(state.range(0));
        so.nets = 2;
        so.fullScreenUi = true;
        RenderTestScene scene = RenderTestScene::Build(so);
        for (int i = 0; i < 10; ++i) app.Frame();  // textures and text uploaded
        for (auto _ : state) {
            app.Frame();
            glFinish();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["primitives"] = scene.primitives;
        state.counters["meshes_drawn"] = app.world().stats().meshes;
        state.counters["ui_graphics"] = app.ui().drawnGraphics();
    }
    Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// 23 extra shapes + floor, board, two boxes, ball and two rings = 30 primitives.
BENCHMARK(BM_RenderFrame)->Arg(23)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace swish
#endif
