#include "shooting/BasketsSet.h"

#include <cstdlib>

#include "platform/engine/Log.h"

namespace swish {

namespace {
// The whole number after the last "_" of a name; false when it is not one.
bool ParseIdSuffix(const std::string& name, int32_t& out) {
    auto pos = name.rfind('_');
    std::string piece = pos == std::string::npos ? name : name.substr(pos + 1);
    if (piece.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(piece.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int32_t>(v);
    return true;
}
}  // namespace

int32_t BasketsSet::GetId() {
    if (id > 0) return id;
    int32_t parsed = 0;
    if (!ParseIdSuffix(gameObject()->name, parsed)) {
        Log::Error("BasketsSet.GetId parse err " + gameObject()->name);
        id = 0;
        return id;
    }
    id = parsed;
    return id;
}

}  // namespace swish
