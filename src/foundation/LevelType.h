#pragma once

namespace swish {

// Kind of level goal, carried by the level data; no rule reads it.
enum class LevelType : int { SCORE = 1, TIME = 2, COLLECT = 3 };

}  // namespace swish
