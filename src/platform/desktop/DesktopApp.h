#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/Screenshot.h"
#include "platform/engine/WindowRun.h"

namespace swish {

class Engine;
class SdlAudioBackend;
class SdlInput;
class TextureCache;
class TextRenderer;
class UiRenderer;
class WorldRenderer;

struct DesktopOptions {
    int width = 540;            // window size in points (--window WxH)
    int height = 960;
    bool vsync = true;
    bool capFrameRate = true;   // false: no wait for the target frame rate (benchmarks)
    bool hidden = false;        // no visible window (tests, benchmarks)
    bool audio = true;          // false: keep the engine's headless audio
    std::string screenshot;     // PNG of the last frame, "" = none
    // A fixed frame time makes a windowed run repeat exactly (no pacing,
    // no wall clock), so that chosen frames can be captured.
    double fixedDt = 0;         // seconds of real time per frame, 0 = measured
    std::vector<int> shotFrames;  // frame numbers (1 = the first) saved into shotDir
    std::string shotDir;
    int frames = 0;             // stop after this many frames, 0 = until closed
    double seconds = 0;         // or after this much real time, 0 = until closed
    std::string title = "Swish";
    std::function<bool()> afterFrame;  // after each frame shown; false ends the run
};

// The desktop front end around one Engine: window, renderers, input and
// sound. Frame() runs one engine frame and shows it; Run() loops until the
// window closes, the game quits or the frame/second bound is reached.
class DesktopApp {
public:
    explicit DesktopApp(Engine& engine);
    ~DesktopApp();
    bool Open(const DesktopOptions& options);
    const std::string& error() const { return error_; }
    void Close();

    // Events, one engine frame (drawn through the engine's render hook),
    // swap. False when the window was closed or the game asked to quit.
    bool Frame();
    int Run();
    // Draws the current state without running the engine.
    void Render();
    // Draws the current state again and reads it back (after a swap the
    // back buffer holds no defined frame).
    Screenshot Capture();

    DesktopWindow& window() { return window_; }
    SdlInput& input() { return *input_; }
    WorldRenderer& world() { return *world_; }
    UiRenderer& ui() { return *ui_; }
    int framesRun() const { return frames_; }

    // How to start a window where there is no display.
    static const char* NoDisplayHint();

private:
    void Pace();
    // Once the sound device is found (or not): silent play when it failed.
    void PollAudio();
    void SaveChosenFrame(int w, int h);
    Engine& engine_;
    DesktopOptions options_;
    DesktopWindow window_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlInput> input_;
    Screenshot last_;
    bool captureEachFrame_ = false;
    int frames_ = 0;
    double lastTick_ = 0;
    int statsEvery_ = 0;
    double statsSince_ = 0;
    double started_ = 0;
    bool audioInstalled_ = false;
    SdlAudioBackend* audio_ = nullptr;  // installed and still opening
    std::string error_;
};

// The command line's run options as the desktop takes them.
DesktopOptions OptionsFor(const WindowRun& run);

}  // namespace swish
