/*
 * Searches from the most specific choice to the least and returns the first font file that exists.
 * The file checks use the error_code overloads, so a missing or unreadable folder moves the search
 * on instead of throwing.
 */
#include "platform/desktop/FontLocator.h"

#include <cstdlib>
#include <filesystem>

namespace swish {

namespace fs = std::filesystem;

std::string FontLocator::Find(bool bold) {
    return Find(bold, {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"},
                {"/usr/share/fonts", "/usr/local/share/fonts"});
}

std::string FontLocator::Find(bool bold, const std::vector<std::string>& dejavuDirs, const std::vector<std::string>& roots) {
    std::error_code ec;
    // A SWISH_FONT that names no regular file is passed over, and bold has no effect on it.
    if (const char* env = std::getenv("SWISH_FONT"); env && *env && fs::is_regular_file(env, ec)) return env;
    for (const auto& dir : dejavuDirs) {
        std::string f = (fs::path(dir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
        if (fs::is_regular_file(f, ec)) return f;
    }
    for (const auto& root : roots) {
        if (!fs::is_directory(root, ec)) continue;
        // The last resort takes whichever .ttf the walk meets first, so bold is not considered
        // here.
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->path().extension() == ".ttf") return it->path().string();
        }
    }
    return "";
}

}  // namespace swish
