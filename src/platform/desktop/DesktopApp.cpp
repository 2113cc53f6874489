/*
 * Runs one Engine in an SDL window with OpenGL. Open creates the window, then the renderers, input
 * and sound, and hooks Render into the engine; Close takes them down with the window last. Frame
 * handles events, sets the screen size and frame time, runs the engine, which draws through the
 * hook, then swaps and paces. Run repeats this until a bound is reached or a frame says stop, and
 * then writes the screenshot. RunWindow wraps it all for a command-line run and returns the exit
 * code.
 */
#include "platform/desktop/DesktopApp.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/SdlAudioBackend.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/HeadlessAudioBackend.h"

namespace swish {

namespace {
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }
}  // namespace

const char* DesktopApp::NoDisplayHint() {
    return "no display: run the game under a virtual display (xvfb-run -a swish ...) or without a window (swish --headless ...)";
}

DesktopApp::DesktopApp(Engine& engine) : engine_(engine) {}

DesktopApp::~DesktopApp() { Close(); }

bool DesktopApp::Open(const DesktopOptions& o) {
    options_ = o;
    if (!DesktopWindow::DisplayAvailable()) {
        error_ = std::string("DesktopApp.Open ") + NoDisplayHint();
        return false;
    }
    DesktopWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.vsync = o.vsync;
    wo.hidden = o.hidden;
    wo.title = o.title;
    if (!window_.Open(wo)) {
        error_ = window_.error();
        return false;
    }
    SDL_StopTextInput();  // on until an input field takes focus
    // These two are made first because the world and UI renderers below are built on references to
    // them.
    textures_ = std::make_unique<TextureCache>();
    text_ = std::make_unique<TextRenderer>();
    if (!text_->Init()) {
        error_ = text_->error();
        Close();
        return false;
    }
    world_ = std::make_unique<WorldRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(*textures_, *text_);
    std::string err;
    if (!world_->Init(err) || !ui_->Init(err)) {
        error_ = err;
        Close();
        return false;
    }
    input_ = std::make_unique<SdlInput>(window_);
    if (o.audio) {
        // The device is found while the first frames are shown.
        auto audio = std::make_unique<SdlAudioBackend>();
        audio->OpenInBackground();
        // The plain pointer is taken before the move gives the backend away; PollAudio needs it to
        // follow the opening.
        audio_ = audio.get();
        AudioBackend::Install(std::move(audio));
        audioInstalled_ = true;
    }
    Device::SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
    engine_.SetRenderHook([this] { Render(); });
    LogLine() << "DesktopApp.Open " << window_.drawableWidth() << "x" << window_.drawableHeight() << " "
              << window_.glRenderer();
    // All three clocks start after the work of opening, so that time counts neither in the first
    // frame's step nor towards the bound in seconds.
    started_ = lastTick_ = statsSince_ = Now();
    // SWISH_RENDER_STATS=N logs what was drawn every N frames.
    if (const char* env = std::getenv("SWISH_RENDER_STATS")) statsEvery_ = std::atoi(env);
    return true;
}

void DesktopApp::PollAudio() {
    // Called every frame: it returns at once while the device is still opening, and also after the
    // outcome is settled, when the pointer is null.
    if (!audio_ || audio_->Poll() == SdlAudioBackend::State::Opening) return;
    if (audio_->Poll() == SdlAudioBackend::State::Failed) {
        LogLine(Log::Level::Warning) << audio_->error() << " (playing silently)";
        // The error text is logged before this line because the install replaces the SDL backend,
        // after which audio_ must not be used; it is cleared below.
        AudioBackend::Install(std::make_unique<HeadlessAudioBackend>());
        audioInstalled_ = false;
    }
    audio_ = nullptr;  // settled
}

// Resetting an empty pointer does nothing, so this also serves after a half-finished Open and
// again from the destructor.
void DesktopApp::Close() {
    // The hook's lambda captures this, so it must not outlive the app. The engine reference is
    // used only if that engine is still the current one.
    if (Engine::Exists() && &Engine::Get() == &engine_) engine_.SetRenderHook(nullptr);
    audio_ = nullptr;
    if (audioInstalled_) {
        AudioBackend::Install(std::make_unique<HeadlessAudioBackend>());
        audioInstalled_ = false;
    }
    // Renderers go before the textures and text they refer to, and the window goes last, since GL
    // objects can only be released while their context exists.
    input_.reset();
    ui_.reset();
    world_.reset();
    text_.reset();
    textures_.reset();
    window_.Close();
}

void DesktopApp::Render() {
    if (!window_.isOpen()) return;
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    int bottom = 0, top = h;
    ui_->CoveredRows(w, h, bottom, top);
    world_->Draw(w, h, bottom, top);
    ui_->Draw(w, h);
    // Reading the frame back costs a few milliseconds: with a frame bound
    // only the last one is kept, otherwise every frame (the run may end at any).
    bool last = options_.frames > 0 && frames_ + 1 >= options_.frames;
    // frames_ is raised after the swap, hence the + 1 above: with a bound of 10, the kept frame is
    // the one drawn while frames_ is 9.
    if (!options_.screenshot.empty() && (last || options_.frames <= 0)) last_ = Screenshot::Capture(w, h);
    SaveChosenFrame(w, h);
}

void DesktopApp::SaveChosenFrame(int w, int h) {
    // Numbered from 1, like the requested list: the first frame is drawn while frames_ is 0 and is
    // saved as frame_00001.png.
    int frame = frames_ + 1;
    bool chosen = false;
    for (int f : options_.shotFrames) chosen = chosen || f == frame;
    if (!chosen) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    std::string path = options_.shotDir.empty() ? std::string(name) : options_.shotDir + "/" + name;
    if (Screenshot::Capture(w, h).SavePng(path)) LogLine() << "DesktopApp.Screenshot " << path;
    else LogLine(Log::Level::Error) << "DesktopApp.Screenshot cannot write " << path;
}

Screenshot DesktopApp::Capture() {
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    world_->Draw(w, h);
    ui_->Draw(w, h);
    return Screenshot::Capture(w, h);
}

bool DesktopApp::Frame() {
    SDL_Event e;
    // Handle comes first in the expression below, so the rest of the queue is still handled after
    // an event has asked to close.
    bool keep = true;
    while (SDL_PollEvent(&e)) keep = input_->Handle(e) && keep;
    if (!keep) return false;
    Device::SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
    double now = Now();
    // Measured from the start of the previous frame, so its pacing wait is included. Without a
    // fixed step, 0.5 s is passed on as 0.1 s, and a zero or negative difference as 1/60 s.
    double dt = now - lastTick_;
    lastTick_ = now;
    // A long stall (window dragged, debugger) must not fast-forward the game.
    if (options_.fixedDt > 0) engine_.SetFrameTime(options_.fixedDt);
    else engine_.SetFrameTime(dt > 0.1 ? 0.1 : (dt <= 0 ? 1.0 / 60 : dt));
    PollAudio();
    engine_.RunFrame();
    input_->SyncTextEntry();
    window_.Swap();
    ++frames_;
    if (options_.afterFrame && !options_.afterFrame()) return false;
    // The first test also keeps the modulo from dividing by zero when the variable is unset or
    // atoi reads it as 0.
    if (statsEvery_ > 0 && frames_ % statsEvery_ == 0) {
        const auto& st = world_->stats();
        LogLine() << "DesktopApp.Stats frame " << frames_ << " fps " << static_cast<int>(statsEvery_ / (now - statsSince_))
                  << " meshes " << st.meshes << " shadows " << st.shadows << " nets " << st.cloths << " particles "
                  << st.particles << " lines " << st.lines << " ui " << ui_->drawnGraphics();
        statsSince_ = now;
    }
    Pace();
    return !engine_.quitRequested();
}

void DesktopApp::Pace() {
    // Vsync paces at the display's rate; the target frame rate caps it below that.
    int target = Time::targetFrameRate();
    if (target <= 0 || !options_.capFrameRate || options_.fixedDt > 0) return;
    // A frame held by vsync has already spent the display's period, so this
    // only waits when frames come faster than the target (a faster display,
    // or a virtual one that ignores vsync). 1 ms of slack keeps clear of vsync.
    double budget = 1.0 / target, spent = Now() - lastTick_;
    // At a target of 50 the budget is 20 ms: a frame that took 12.5 ms waits 7 ms, as the cast
    // drops the half, and one that took 19.5 ms does not wait.
    if (spent < budget - 0.001) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
}

int DesktopApp::Run() {
    while (true) {
        if (!Frame()) break;
        // Both bounds are tested after a complete frame, so at least one frame is run however
        // small they are.
        if (options_.frames > 0 && frames_ >= options_.frames) break;
        if (options_.seconds > 0 && Now() - started_ >= options_.seconds) break;
    }
    if (!options_.screenshot.empty()) {
        if (!last_.SavePng(options_.screenshot)) {
            LogLine(Log::Level::Error) << "DesktopApp.Screenshot cannot write " << options_.screenshot;
            return 1;
        }
        LogLine() << "DesktopApp.Screenshot " << options_.screenshot;
    }
    return engine_.exitCode();
}

DesktopOptions OptionsFor(const WindowRun& run) {
    DesktopOptions o;
    // The size is taken only as a pair: a width without a height keeps the default for both. For
    // the two bounds below, a negative value becomes 0, which means no bound.
    if (run.width > 0 && run.height > 0) {
        o.width = run.width;
        o.height = run.height;
    }
    o.frames = run.frames > 0 ? run.frames : 0;
    o.seconds = run.seconds > 0 ? run.seconds : 0;
    o.screenshot = run.screenshot;
    o.fixedDt = run.fixedDt;
    o.shotFrames = run.shotFrames;
    o.shotDir = run.shotDir;
    o.title = run.title;
    o.afterFrame = run.afterFrame;
    return o;
}

// The engine's seam for a run on screen (replaces its fallback at link time).
int RunWindow(Engine& engine, const WindowRun& run) {
    if (!DesktopWindow::DisplayAvailable()) {
        std::fprintf(stderr,
                     "swish: no display found. Run the window under a virtual display:\n"
                     "  xvfb-run -a -s \"-screen 0 1280x1024x24\" swish ...\n"
                     "or add --headless.\n");
        return 1;
    }
    DesktopApp app(engine);
    if (!app.Open(OptionsFor(run))) {
        std::fprintf(stderr, "swish: %s\n", app.error().c_str());
        if (run.onEnd) run.onEnd(1);
        return 1;
    }
    int rc = app.Run();
    // The callback runs while the window is still open, because app is destroyed only when this
    // function returns.
    if (run.onEnd) run.onEnd(rc);
    return rc;
}

}  // namespace swish
