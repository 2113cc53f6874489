#pragma once
#include <string>

namespace swish {

// Moves the animator from 'from' ("" = any state) to 'to' when its condition
// holds: a trigger (consumed by the move) or a bool parameter with a value.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
};

}  // namespace swish
