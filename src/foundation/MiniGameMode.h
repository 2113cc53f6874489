#pragma once

namespace swish {

// Level codes of the mini games (ROULETTE is the lucky shot).
enum class MiniGameMode : int { DUNK = 9904, DROP = 9805, PINBALL = 9806, ROULETTE = 9811, SCRATCH = 9812 };

}  // namespace swish
