#include "platform/engine/WindowRun.h"

#include <cstdio>

namespace swish {

// Weak: a front end's definition replaces this one when it is
// linked (its library comes before the engine's on the link line).
__attribute__((weak)) int RunWindow(Engine&, const WindowRun&) {
    std::fprintf(stderr,
                 "swish: this build has no front end.\n"
                 "Run headless: swish --headless --frames 600 --summary\n");
    return 1;
}

__attribute__((weak)) std::vector<std::string> StartFrontEnd(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace swish
