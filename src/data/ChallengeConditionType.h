#pragma once

namespace swish {

// How a posted result's condition value is compared with a challenge's.
enum class ChallengeConditionType : int { NONE = 0, EQ = 1, GE = 2, LE = 3 };

}  // namespace swish
