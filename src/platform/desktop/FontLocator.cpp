#include "platform/desktop/FontLocator.h"

#include <cstdlib>
#include <filesystem>

namespace swish {

namespace fs = std::filesystem;

std::string FontLocator::Find(bool bold) {
    std::error_code ec;
    if (const char* env = std::getenv("SWISH_FONT"); env && *env && fs::exists(env, ec)) return env;
    const char* dejavu[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"};
    for (const char* dir : dejavu) {
        std::string f = std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        if (fs::exists(f, ec)) return f;
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->path().extension() == ".ttf") return it->path().string();
        }
    }
    return "";
}

}  // namespace swish
