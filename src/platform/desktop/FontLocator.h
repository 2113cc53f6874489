#pragma once
#include <string>
#include <vector>

namespace swish {

// Finds a TrueType font on this machine at run time: $SWISH_FONT, then
// DejaVu Sans (Debian's fonts-dejavu-core), then any .ttf under the usual
// font folders.
class FontLocator {
public:
    // "" when none; bold asks for the bold face when there is one.
    static std::string Find(bool bold = false);
    // The same search over other folders (tests).
    static std::string Find(bool bold, const std::vector<std::string>& dejavuDirs, const std::vector<std::string>& roots);
    static const char* MissingHint() { return "no TrueType font found: install fonts-dejavu-core or set SWISH_FONT"; }
};

}  // namespace swish
