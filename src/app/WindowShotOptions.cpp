// --fixed-dt and --screenshot-at: windowed runs that repeat frame for frame,
// captured at chosen frames (how visible faults are looked at and tested).
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/WindowShotOptions.h"

namespace swish {

// Cuts the list at its commas and checks each piece by itself. Order and duplicates are kept as
// given. After a false return, out still holds the numbers read before the bad piece.
bool WindowShotOptions::ParseFrames(const std::string& list, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    // The bound includes size() so that a trailing comma fails: for "60," the second round starts
    // at 3, the size, and finds an empty piece. An empty list fails the same way.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // strtol would accept a leading sign, so "+60" has to be refused here.
        if (piece.empty() || piece[0] == '-' || piece[0] == '+') return false;
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(piece.c_str(), &end, 10);
        // errno, cleared above, tells of a number too big for long. The upper limit keeps the cast
        // to int exact.
        if (errno != 0 || *end != '\0' || n < 1 || n > 100000000) return false;
        out.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !out.empty();
}

// Besides filling the run it creates the screenshot folder, so a folder that cannot be made stops
// the run before an engine exists.
std::string WindowShotOptions::Apply(const AppOptions& o, WindowRun& run) {
    if (o.headless && o.Has("screenshot-at"))
        return "--screenshot-at needs the desktop renderer; drop --headless (use xvfb-run without a display)";
    if (o.Has("fixed-dt")) run.fixedDt = std::strtod(o.Get("fixed-dt").c_str(), nullptr);
    if (o.Has("screenshot-at")) {
        std::string v = o.Get("screenshot-at");
        // The frames and the folder arrive as one value with a newline between them:
        // "60,600\nshots" splits at 6 into "60,600" and "shots".
        size_t nl = v.find('\n');
        ParseFrames(v.substr(0, nl), run.shotFrames);
        run.shotDir = nl == std::string::npos ? std::string() : v.substr(nl + 1);
        // With an error code the call reports a failure instead of throwing; a folder that already
        // exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(run.shotDir, ec);
        if (ec) return "--screenshot-at cannot make the folder '" + run.shotDir + "'";
    }
    return {};
}

void RegisterWindowShotOptions() {
    AppCommands::AddOption({"fixed-dt", "SECONDS",
                            "every frame advances this much real time (windowed runs then repeat exactly; headless "
                            "runs use it instead of 1/60 s)",
                            [](const std::string& v) {
                                char* end = nullptr;
                                double d = std::strtod(v.c_str(), &end);
                                // NaN would pass both range comparisons, so isfinite must stay. 1
                                // is accepted, 0 and 1.5 are not.
                                if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
                                    return "wants seconds between 0 and 1, not '" + v + "'";
                                return std::string();
                            }});
    AppCommands::Option shots{"screenshot-at", "FRAME[,FRAME...] DIR",
                              "save the chosen frames (1 = the first) as DIR/frame_NNNNN.png (desktop renderer; "
                              "use with --fixed-dt)",
                              [](const std::string& v) {
                                  size_t nl = v.find('\n');
                                  std::vector<int> frames;
                                  if (!WindowShotOptions::ParseFrames(v.substr(0, nl), frames))
                                      return "wants frame numbers like 60,600 before the folder, not '" +
                                             v.substr(0, nl) + "'";
                                  // A newline at the very end means the folder word was empty.
                                  if (nl == std::string::npos || nl + 1 >= v.size())
                                      return std::string("needs a folder after the frame numbers");
                                  return std::string();
                              }};
    // The option takes two words, while the check above and Apply both look for them in a single
    // value.
    shots.words = 2;
    AppCommands::AddOption(shots);
}

}  // namespace swish
