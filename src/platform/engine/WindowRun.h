#pragma once
#include <functional>
#include <string>
#include <vector>

namespace swish {

class Engine;

// What a front end (desktop window, browser page) needs to know of the
// command line for a run on screen.
struct WindowRun {
    int width = 1080;          // window size in pixels (--window WxH)
    int height = 1920;
    int frames = -1;           // stop after this many frames; -1 = until closed
    double seconds = -1;       // or after this much real time
    std::string screenshot;    // save the last frame as PNG here on exit
    double fixedDt = 0;        // seconds of real time per frame; 0 = the wall clock
    std::vector<int> shotFrames;  // frames (1 = the first) saved as PNG into shotDir
    std::string shotDir;
    std::string title = "Swish";
    // Called after each frame is shown; false ends the run.
    std::function<bool()> afterFrame;
    // Called once when the run ends, with its exit code, before RunWindow
    // returns. A browser page's loop outlives main, so what is said at the
    // end (the summary) is said here.
    std::function<void(int)> onEnd;
};

// Runs the game on screen until it is closed or the run's bound is reached,
// calling engine.RunFrame() once per displayed frame; returns the process
// exit code. Implemented by the one front end the build links
// (src/platform/desktop, src/platform/web); builds without one get a
// fallback that explains how to run headless.
int RunWindow(Engine& engine, const WindowRun& run);

// Called first by main: the linked front end installs what the lower
// layers must reach before anything starts (a page's save lock and flush)
// and returns the command line as it has it: argv after the program name,
// or a page's URL options (see UrlArgs).
std::vector<std::string> StartFrontEnd(int argc, char** argv);

}  // namespace swish
