#pragma once

namespace swish {

// TIME is play time in seconds, MISS the misses allowed; SITE only shows a
// line on the start panel; SHOOT has no effect.
enum class LevelLimitType : int { NONE = 0, SITE = 1, TIME = 2, MISS = 3, SHOOT = 4 };

}  // namespace swish
