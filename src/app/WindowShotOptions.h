#pragma once
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/engine/WindowRun.h"

namespace swish {

// The fixed frame time and the chosen-frame screenshots of a run.
class WindowShotOptions {
public:
    // "60,600,1200": whole frame numbers from 1; false on anything else.
    static bool ParseFrames(const std::string& list, std::vector<int>& out);
    // Fills the run from the parsed options; an error text, or "".
    static std::string Apply(const AppOptions& o, WindowRun& run);
};

}  // namespace swish
