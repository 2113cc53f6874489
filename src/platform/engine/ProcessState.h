#pragma once
#include <functional>

namespace swish {

// Process-lifetime state (getInstance() singletons, the event bus, class-wide
// subscriber lists, counters) registers a reset here; every new Engine calls
// ResetAll() so that each test and each run starts clean.
class ProcessState {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// Put one of these at namespace scope beside the state it resets:
//   static ProcessStateRegistrar reg([] { instance_.reset(); });
struct ProcessStateRegistrar {
    explicit ProcessStateRegistrar(std::function<void()> reset) { ProcessState::Register(std::move(reset)); }
};

}  // namespace swish
