#include "app/FirstFrameStamp.h"

#include <time.h>

#include <cstdio>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "platform/engine/SceneManager.h"

namespace swish {

long long FirstFrameStamp::MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool FirstFrameStamp::AfterFrame() {
    if (done_) return false;
    if (armed_) {
        std::printf("first_frame_ns %lld\n", MonotonicNs());
        std::fflush(stdout);
        done_ = true;
        return false;
    }
    // The scene becomes active at the end of a frame (after the start path
    // loaded it): the frame after is its first.
    if (SceneManager::activeSceneName() == scene_) armed_ = true;
    return true;
}

void RegisterFirstFrameStamp() {
    AppCommands::AddOption({"first-frame-stamp", "",
                            "stop once the scene has shown its first frame and print the monotonic clock then "
                            "(first_frame_ns N)",
                            {}});
}

}  // namespace swish
