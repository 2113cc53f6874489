#pragma once

namespace swish {

// How an achievement's progress counts: the best single value, or a sum.
enum class AchieveCountType : int { BIG = 1, SMALL = 2, SUM = 3 };

}  // namespace swish
