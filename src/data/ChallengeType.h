#pragma once

namespace swish {

// What a daily challenge asks for; stored in t_daily_challenge.type.
enum class ChallengeType : int { SINGLE = 1, MINI = 2, LEVEL = 3, VS = 4, VS_WIN = 5, COMBO = 11 };

}  // namespace swish
