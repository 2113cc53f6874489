#pragma once
#include <string>

namespace swish {

// --first-frame-stamp: the run stops once its scene has shown its first
// frame and prints "first_frame_ns N", N being the system's monotonic clock
// then. The "startup.process" figures start a real swish process with it and
// take N minus the moment they started it: exec to first frame shown.
class FirstFrameStamp {
public:
    explicit FirstFrameStamp(std::string scene) : scene_(std::move(scene)) {}
    // After each frame (shown, in a window): false once the stamp is out.
    bool AfterFrame();
    bool done() const { return done_; }
    static long long MonotonicNs();

private:
    std::string scene_;
    bool armed_ = false;
    bool done_ = false;
};

}  // namespace swish
