// A page shows an address in a new tab, never in its own.
#include <emscripten.h>

#include "platform/services/Browser.h"

namespace swish {

bool Browser::Launch(const std::string& url) {
    return EM_ASM_INT({
        if (typeof window === 'undefined') return 0;
        return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0;
    }, url.c_str()) != 0;
}

}  // namespace swish
