#include "platform/engine/DesktopRun.h"

#include <cstdio>

namespace swish {

// Weak: the desktop front end's definition replaces this one when it is
// linked (its library comes before the engine's on the link line).
__attribute__((weak)) int RunDesktop(Engine&, const DesktopRun&) {
    std::fprintf(stderr,
                 "swish: this build has no desktop front end.\n"
                 "Run headless: swish --headless --frames 600 --summary\n");
    return 1;
}

}  // namespace swish
