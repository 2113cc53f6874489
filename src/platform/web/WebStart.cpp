// The page's start: the save's lock and flush go to the browser, and the
// command line is the URL's options (see UrlArgs). Under Node (the headless
// checks) there is no page: argv is used as on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/SaveLockGate.h"
#include "platform/engine/UrlArgs.h"
#include "platform/engine/WindowRun.h"
#include "platform/web/IdbSaveSync.h"
#include "platform/web/WebLockGate.h"

namespace swish {

std::vector<std::string> StartFrontEnd(int argc, char** argv) {
    static WebLockGate gate;
    static IdbSaveSync sync;
    SaveLockGate::Install(&gate);
    DurableWriteSink::Install(&sync);
    char* query = reinterpret_cast<char*>(EM_ASM_INT({
        if (typeof location === 'undefined' || typeof window === 'undefined') return 0;
        return allocateUTF8(location.search);
    }));
    if (!query) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args = UrlArgs::FromQuery(query);
    std::free(query);
    return args;
}

}  // namespace swish
