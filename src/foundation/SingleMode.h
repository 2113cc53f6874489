#pragma once
#include <string>

namespace swish {

// Level codes of the single score modes.
enum class SingleMode : int { ARCADE = 9901, TIME = 9902 };

// The member name ("ARCADE", "TIME"), as posted with "home_enter_single".
inline std::string SingleModeName(SingleMode mode) {
    switch (mode) {
        case SingleMode::ARCADE: return "ARCADE";
        case SingleMode::TIME: return "TIME";
    }
    return std::to_string(static_cast<int>(mode));
}

}  // namespace swish
