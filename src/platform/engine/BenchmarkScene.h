#pragma once
#include <string>

namespace swish {

// A scene of busy objects for timing the engine's frame: objects whose
// component moves its transform every Update, and objects that keep a
// routine running (a frame wait, then a short game-time wait).
class BenchmarkScene {
public:
    static constexpr const char* kName = "bench.engine";
    // Registers kName with these counts (1000 objects, 100 routines by default).
    static void Register(int objects = 1000, int routines = 100);
    // Builds the objects into the active scene.
    static void Build(int objects, int routines);
};

}  // namespace swish
