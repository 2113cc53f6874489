#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Engine.h"

namespace swish {

// The parsed command line of `swish`.
struct AppOptions {
    bool headless = false;
    std::string scene;          // "" = the default scene
    int frames = -1;            // -1 = no frame bound
    double seconds = -1;        // -1 = no time bound (real seconds)
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;        // "" = $XDG_DATA_HOME/swish
    bool summary = false;
    bool verbose = false;       // the debug log's lines on the terminal too
    std::string clock;          // "yyyy-MM-dd HH:mm:ss"
    // 0 = not given: a window opens at 540 x 960 (portrait, fits a desktop
    // screen), a headless run lays out at the reference 1080 x 1920.
    int windowWidth = 0;
    int windowHeight = 0;
    int screenWidth() const { return windowWidth > 0 ? windowWidth : (headless ? 1080 : 540); }
    int screenHeight() const { return windowHeight > 0 ? windowHeight : (headless ? 1920 : 960); }
    std::string assetsDir;
    std::string server;         // game server base URL
    bool autoplay = false;
    std::string screenshot;     // PNG of the last frame (desktop)
    bool bench = false;
    bool help = false;

    // Options registered through AppCommands, by name without dashes: the
    // value, or "1" for a flag that was given.
    std::map<std::string, std::string> extra;
    bool Has(const std::string& name) const { return extra.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& def = "") const {
        auto it = extra.find(name);
        return it == extra.end() ? def : it->second;
    }

    EngineOptions ToEngineOptions() const {
        EngineOptions o;
        o.dataDir = dataDir;
        o.assetsDir = assetsDir;
        o.seed = seed;
        o.headless = headless;
        o.screenWidth = screenWidth();
        o.screenHeight = screenHeight();
        o.clock = clock;
        return o;
    }
};

}  // namespace swish
