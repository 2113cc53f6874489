// `swish --bench` figure "render.frame": one displayed frame of the desktop
// renderer with 30 lit primitives, 2 nets and a full-screen HUD at 540 x 960.
// Needs a display (run under xvfb-run); without one the figure is left out.
#ifdef SWISH_HAS_DESKTOP
#include <GL/glew.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/RenderTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace swish {
namespace {

struct RenderRig {
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopApp> app;
    ~RenderRig() {
        app.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

void RegisterRenderBenchFigure() {
    AppCommands::AddBenchFigure(
        "render.frame",
        [](const AppOptions&) -> std::function<void()> {
            if (!DesktopWindow::DisplayAvailable()) return {};
            auto rig = std::make_shared<RenderRig>();
            rig->dir = (std::filesystem::temp_directory_path() / ("swish-render-" + std::to_string(::getpid()))).string();
            EngineOptions eo;
            eo.dataDir = rig->dir;
            rig->engine = std::make_unique<Engine>(eo);
            rig->app = std::make_unique<DesktopApp>(*rig->engine);
            DesktopOptions o;
            o.vsync = false;
            o.audio = false;
            o.capFrameRate = false;
            if (!rig->app->Open(o)) {
                LogLine(Log::Level::Warning) << "render.frame skipped: " << rig->app->error();
                return {};
            }
            RenderTestScene::Options so;
            so.extraPrimitives = 23;  // 30 primitives with the scene's own
            so.nets = 2;
            so.fullScreenUi = true;
            RenderTestScene::Build(so);
            for (int i = 0; i < 10; ++i) rig->app->Frame();
            return [rig] {
                rig->app->Frame();
                glFinish();
            };
        },
        300, 50);
}

}  // namespace swish
#else
#include "app/AppRegistrations.h"

namespace swish {
// A build without the desktop renderer has no such figure.
void RegisterRenderBenchFigure() {}
}  // namespace swish
#endif
