// `swish --bench` figures of the desktop renderer; they need a display (run
// under xvfb-run) and are left out without one.
// "render.frame": one displayed frame with 30 lit primitives, 2 nets and a
// full-screen HUD at 540 x 960.
// "render.home.WxH", "render.level.WxH", "render.arcade.WxH": one frame of
// the game's home, of level 1 played by the bots and of an arcade game
// played by the thrower, each timed in turns with an empty frame of the
// same window (".empty": a clear and the swap) and printed with its ratio
// to it.
#ifdef SWISH_HAS_DESKTOP
#include <GL/glew.h>
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/AppStartup.h"
#include "content/ArcadeScenes.h"
#include "content/LevelAutoPlayer.h"
#include "content/LevelScene.h"
#include "content/ModeAutoPlayer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/RenderTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"

namespace swish {
namespace {

struct RenderRig {
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopApp> app;
    ~RenderRig() {
        app.reset();
        engine.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

enum class Screen { Home, Level, Arcade };

// A window of w x h with a fresh engine; for a game screen the app's start
// hooks run and the screen is reached with the renderer off (it is drawn
// only in the timed frames and their warm-up).
std::shared_ptr<RenderRig> OpenScreen(const AppOptions& options, Screen screen, int w, int h) {
    if (!DesktopWindow::DisplayAvailable()) return nullptr;
    static int serial = 0;
    auto rig = std::make_shared<RenderRig>();
    rig->dir = (std::filesystem::temp_directory_path() /
                ("swish-render-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                   .string();
    AppOptions o = options;
    o.headless = false;
    o.dataDir = rig->dir;
    o.windowWidth = w;
    o.windowHeight = h;
    o.autoplay = screen == Screen::Level || screen == Screen::Arcade;
    if (screen == Screen::Level) o.extra["levels"] = "1-60";
    Log::SetEcho(false);
    rig->engine = std::make_unique<Engine>(o.ToEngineOptions());
    rig->app = std::make_unique<DesktopApp>(*rig->engine);
    DesktopOptions d;
    d.width = w;
    d.height = h;
    d.vsync = false;
    d.audio = false;
    d.capFrameRate = false;
    d.fixedDt = 1.0 / 60;  // the same game frames on every run
    if (!rig->app->Open(d)) {
        LogLine(Log::Level::Warning) << "render figure skipped: " << rig->app->error();
        return nullptr;
    }
    AppStartup::Start(*rig->engine, o);
    LevelAutoPlayer::endRunAtEnd = false;
    ModeAutoPlayer::endRunAfterResult = false;
    Engine& e = *rig->engine;
    e.SetRenderHook(nullptr);
    e.SetFrameTime(1.0 / 60);
    if (screen == Screen::Arcade) {
        SceneManager::LoadNow(ArcadeScenes::kArcade);
        e.RunFrames(60);
        if (SceneManager::activeSceneName() != ArcadeScenes::kArcade) return nullptr;
        e.RunSeconds(4.0);  // past the count-down, balls in the air
    } else {
        SceneManager::LoadNow(LevelScene::kName);
        e.RunFrames(240);  // the start screen, then the home
        if (screen == Screen::Level) {
            for (int i = 0; i < 3600; ++i) {
                auto* gc = GameController::instance.get();
                if (gc && gc->gameState == GameController::State::InGame && gc->isPlaying) break;
                e.RunFrame();
            }
            auto* gc = GameController::instance.get();
            if (!gc || gc->gameState != GameController::State::InGame) return nullptr;
            e.RunSeconds(2.0);
        }
    }
    RenderRig* raw = rig.get();
    e.SetRenderHook([raw] { raw->app->Render(); });
    return rig;
}

// The same window showing nothing: events, a clear and the swap.
void EmptyFrame(DesktopApp& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, app.window().drawableWidth(), app.window().drawableHeight());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.window().Swap();
    glFinish();
}

void AddScreenFigures(int w, int h, int runs, int order) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    struct Named {
        const char* name;
        Screen screen;
    };
    for (Named n : {Named{"render.home.", Screen::Home}, Named{"render.level.", Screen::Level},
                    Named{"render.arcade.", Screen::Arcade}}) {
        std::string name = n.name + size;
        Screen screen = n.screen;
        AppCommands::AddBenchPair(
            name, name + ".empty",
            [screen, w, h](const AppOptions& o) -> std::pair<std::function<void()>, std::function<void()>> {
                auto rig = OpenScreen(o, screen, w, h);
                if (!rig) return {};
                RenderRig* raw = rig.get();
                return {[rig, raw] {
                            raw->app->Frame();
                            glFinish();
                        },
                        [rig, raw] { EmptyFrame(*raw->app); }};
            },
            runs, order);
    }
}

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
    AddScreenFigures(540, 960, 200, 51);
    AddScreenFigures(1080, 1920, 100, 52);
}

}  // namespace swish
#else
#include "app/AppRegistrations.h"

namespace swish {
// A build without the desktop renderer has no such figure.
void RegisterRenderBenchFigure() {}
}  // namespace swish
#endif
