#include "platform/engine/ProcessState.h"

#include <vector>

namespace swish {

namespace {
// Registrations come from static initialisers in many files: construct on
// first use and never destroy.
std::vector<std::function<void()>>& resets() {
    static auto* r = new std::vector<std::function<void()>>();
    return *r;
}
}  // namespace

void ProcessState::Register(std::function<void()> reset) {
    if (reset) resets().push_back(std::move(reset));
}

void ProcessState::ResetAll() {
    // A reset may register more (first use of a holder); index, not iterators.
    auto& r = resets();
    for (size_t i = 0; i < r.size(); ++i) r[i]();
}

}  // namespace swish
