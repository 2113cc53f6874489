#pragma once
#include <cstdint>

namespace swish {

// The seedable generator behind every random choice of the game.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();                        // [0, 1]
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // as Unity's int overload
};

}  // namespace swish
