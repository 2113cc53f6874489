// The page's start: the save's lock and flush go to the browser, and the
// command line is the URL's options (see UrlArgs), the server the page's
// origin unless they name one. Under Node (the headless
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
    // The game's server is the page's own origin (it serves the page and
    // the API) unless the page's options name another.
    bool server = false;
    for (const auto& a : args) server = server || a == "--server";
    char* origin = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(location.origin); }));
    const std::string own = origin ? origin : "";
    std::free(origin);
    if (!server && (own.rfind("http://", 0) == 0 || own.rfind("https://", 0) == 0)) {
        args.push_back("--server");
        args.push_back(own);
    }
    return args;
}

}  // namespace swish
