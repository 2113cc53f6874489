/*
 * Reads a boss's id from the end of its object's name, so "boss_3" gives 3, and remembers it once
 * positive.
 */
#include "shooting/MachineBoss.h"

#include <cstdlib>

#include "platform/engine/Log.h"

namespace swish {

int32_t MachineBoss::GetId() {
    if (id > 0) return id;
    const std::string& n = gameObject()->name;
    auto pos = n.rfind('_');
    std::string piece = pos == std::string::npos ? n : n.substr(pos + 1);
    char* end = nullptr;
    long v = piece.empty() ? 0 : std::strtol(piece.c_str(), &end, 10);
    // Any text after the digits, as in "boss_3a", rejects the name.
    if (piece.empty() || *end != '\0') {
        Log::Error("MachineBoss.GetId parse err " + n);
        id = 0;
        return id;
    }
    id = static_cast<int32_t>(v);
    return id;
}

}  // namespace swish
