/*
 * Runs the engine inside a browser tab. RunWindow makes a page, opens it and hands it to the
 * browser's main loop; from then on the browser drives Frame, which refits the canvas, picks the
 * time step, runs one engine frame and publishes the state to the page. Frame does not draw
 * directly: Open installs Render as the engine's render hook, so the size in box_ has to be
 * current before the engine frame runs. A run stops through End, on the callback's word, a quit
 * request, or a frame or time limit.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/gl/Gl.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/web/CanvasTextRenderer.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebInput.h"

namespace swish {

namespace {
const char* kCanvas = "#canvas";
}  // namespace

WebPage::WebPage(Engine& engine) : engine_(engine) {}

WebPage::~WebPage() {
    // The hook captures this page, so it must not outlive it. Only addresses are compared first,
    // because the engine may already be gone or replaced by another.
    if (Engine::Exists() && &Engine::Get() == &engine_) engine_.SetRenderHook(nullptr);
    input_.reset();
    // The renderers hold references to the texture cache and the text renderer, so they go first.
    // The context goes last, since GL objects can only be released while it still exists.
    ui_.reset();
    world_.reset();
    text_.reset();
    textures_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPage::Open(const WindowRun& run) {
    run_ = run;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = false;
    attrs.antialias = true;
    attrs.premultipliedAlpha = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        // Zero marks "no context" for the destructor, which would otherwise try to destroy an
        // error code.
        context_ = 0;
        error_ = "this browser gives no WebGL2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // input_ does not exist yet, so this first fit cannot tell it the size; Open passes box_ to it
    // by hand further down.
    Fit();
    textures_ = std::make_unique<TextureCache>();
    text_ = std::make_unique<CanvasTextRenderer>();
    world_ = std::make_unique<WorldRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(*textures_, *text_);
    std::string err;
    if (!world_->Init(err) || !ui_->Init(err)) {
        Log::Error("WebPage.Open " + err);
        error_ = "the renderers did not start (see the console)";
        return false;
    }
    input_ = std::make_unique<WebInput>();
    input_->SetCanvas(box_.cssWidth, box_.cssHeight, box_.pixelWidth, box_.pixelHeight);
    AudioBackend::Install(std::make_unique<WebAudioBackend>());
    engine_.SetRenderHook([this] { Render(); });
    LogLine() << "WebPage.Open " << box_.pixelWidth << "x" << box_.pixelHeight;
    // All three clocks start at the same moment, after the setup work, so loading time counts
    // neither as game time nor towards the run's time limit.
    started_ = lastTick_ = fpsSince_ = emscripten_get_now();
    return true;
}

// The canvas follows the page's size: portrait filled, landscape letterboxed.
void WebPage::Fit() {
    const double w = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double h = EM_ASM_DOUBLE({ return window.innerHeight; });
    Letterbox b = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h),
                                 static_cast<float>(emscripten_get_device_pixel_ratio()));
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are the
    // same, so an unchanged fit must stop here. This runs every frame.
    if (b.pixelWidth == box_.pixelWidth && b.pixelHeight == box_.pixelHeight && b.cssWidth == box_.cssWidth &&
        b.cssHeight == box_.cssHeight && b.cssLeft == box_.cssLeft)
        return;
    box_ = b;
    emscripten_set_canvas_element_size(kCanvas, b.pixelWidth, b.pixelHeight);
    EM_ASM({
        var c = document.getElementById('canvas');
        c.style.width = $0 + 'px';
        c.style.height = $1 + 'px';
        c.style.left = $2 + 'px';
    }, b.cssWidth, b.cssHeight, b.cssLeft);
    if (input_) input_->SetCanvas(b.cssWidth, b.cssHeight, b.pixelWidth, b.pixelHeight);
}

void WebPage::Render() {
    world_->Draw(box_.pixelWidth, box_.pixelHeight);
    ui_->Draw(box_.pixelWidth, box_.pixelHeight);
}

void WebPage::Frame() {
    if (ended_) return;
    Fit();
    Device::SetScreenSize(box_.pixelWidth, box_.pixelHeight);
    // A hidden page is paused: no frames run and no game time passes (the
    // browser mostly stops calling, but may not). Shown again, the game
    // takes up where it was, its first frame a normal one.
    const int shown = EM_ASM_INT({ return document.hidden ? -1 : (Module.swishShown | 0); });
    // lastTick_ is left alone while hidden; the changed count below is what keeps the gap out of
    // the next step.
    if (shown < 0) return;
    const double now = emscripten_get_now();
    if (shown != shown_) {
        shown_ = shown;
        // Pretends the last frame was one sixtieth of a second ago, so dt comes out near 0.0167
        // however long the page was hidden.
        lastTick_ = now - 1000.0 / 60;
    }
    input_->Poll();
    const double dt = (now - lastTick_) / 1000.0;
    lastTick_ = now;
    // A long stall (a busy tab, a debugger) must not fast-forward the game.
    if (run_.fixedDt > 0) engine_.SetFrameTime(run_.fixedDt);
    else engine_.SetFrameTime(dt > 0.1 ? 0.1 : (dt <= 0 ? 1.0 / 60 : dt));
    engine_.RunFrame();
    ++frames_;
    Publish(emscripten_get_now());
    if (run_.afterFrame && !run_.afterFrame()) return End(engine_.exitCode());
    if (engine_.quitRequested()) return End(engine_.exitCode());
    if (run_.frames > 0 && frames_ >= run_.frames) return End(engine_.exitCode());
    // Measured from Open on the wall clock, so time spent hidden counts here although it is not
    // game time.
    if (run_.seconds > 0 && (now - started_) / 1000.0 >= run_.seconds) return End(engine_.exitCode());
}

void WebPage::Publish(double now) {
    ++fpsFrames_;
    // The rate is averaged over windows of at least a second: 61 frames in 1016 ms give about
    // 60.04. Until the first window closes the page sees 0.
    if (now - fpsSince_ >= 1000) {
        fps_ = fpsFrames_ * 1000.0 / (now - fpsSince_);
        fpsFrames_ = 0;
        fpsSince_ = now;
    }
    const std::string scene = SceneManager::activeSceneName();
    EM_ASM({
        var s = window.swishState || (window.swishState = {});
        s.scene = UTF8ToString($0);
        s.frames = $1;
        s.fps = $2;
        if (s.firstFrameMs === undefined) s.firstFrameMs = performance.now();
    }, scene.c_str(), frames_, fps_);
}

void WebPage::End(int code) {
    // Set before the callback runs, so a further call of Frame returns at once.
    ended_ = true;
    emscripten_cancel_main_loop();
    if (run_.onEnd) run_.onEnd(code);
    EM_ASM({ (window.swishState || (window.swishState = {})).ended = $0; }, code);
}

namespace {
void FrameThunk(void* page) { static_cast<WebPage*>(page)->Frame(); }
}  // namespace

// The engine's seam for a run on screen. The browser owns the loop: this
// returns never (main's frame stays as it is), the page lives on.
int RunWindow(Engine& engine, const WindowRun& run) {
    // Owned by the browser loop once that has started: the last argument of
    // emscripten_set_main_loop_arg makes it leave this function by a throw, so the return after it
    // is not reached and the page is not deleted. Only a failed Open deletes it here.
    auto* page = new WebPage(engine);
    if (!page->Open(run)) {
        std::fprintf(stderr, "swish: %s\n", page->error());
        if (run.onEnd) run.onEnd(1);
        delete page;
        return 1;
    }
    emscripten_set_main_loop_arg(&FrameThunk, page, 0, 1);
    return 0;
}

}  // namespace swish
