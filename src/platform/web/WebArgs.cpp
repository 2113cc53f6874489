// The page's command line: its URL options (see UrlArgs). Under Node (the
// headless checks) there is no page, and argv is used as on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/UrlArgs.h"
#include "platform/engine/WindowRun.h"

namespace swish {

std::vector<std::string> FrontEndArgs(int argc, char** argv) {
    char* query = reinterpret_cast<char*>(EM_ASM_INT({
        if (typeof location === 'undefined' || typeof window === 'undefined') return 0;
        return stringToNewUTF8(location.search);
    }));
    if (!query) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args = UrlArgs::FromQuery(query);
    std::free(query);
    return args;
}

}  // namespace swish
