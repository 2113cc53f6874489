#pragma once
#include <string>

namespace swish {

// Whether a mini game may be started now (the mini-game buttons' check).
// TIME and LEVEL are named for completeness; the check never answers them.
enum class MiniGameCouldStatus : int { OK = 0, AD = 1, NET = 2, QUERY = 3, TIME = 4, LEVEL = 5, NOT_OPEN = 9 };

inline std::string MiniGameCouldStatusName(MiniGameCouldStatus s) {
    switch (s) {
        case MiniGameCouldStatus::OK: return "OK";
        case MiniGameCouldStatus::AD: return "AD";
        case MiniGameCouldStatus::NET: return "NET";
        case MiniGameCouldStatus::QUERY: return "QUERY";
        case MiniGameCouldStatus::TIME: return "TIME";
        case MiniGameCouldStatus::LEVEL: return "LEVEL";
        case MiniGameCouldStatus::NOT_OPEN: return "NOT_OPEN";
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace swish
