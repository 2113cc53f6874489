#pragma once
#include <functional>
#include <string>
#include <vector>

namespace swish {

class Engine;

// What the desktop front end needs to know of the command line.
struct DesktopRun {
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
};

// Runs the game in a window until it is closed or the run's bound is reached,
// calling engine.RunFrame() once per displayed frame; returns the process
// exit code. Implemented by the desktop front end (src/platform/desktop);
// builds without it get a fallback that explains how to run headless.
int RunDesktop(Engine& engine, const DesktopRun& run);

}  // namespace swish
