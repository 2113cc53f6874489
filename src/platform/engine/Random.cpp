#include "platform/engine/Random.h"

#include <limits>
#include <random>

#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
// mt19937_64 is fully specified by the standard, so a seed gives the same
// sequence with every standard library (desktop and browser builds).
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
ProcessStateRegistrar reg([] { gen().seed(1); });
}  // namespace

void Random::InitState(uint64_t seed) { gen().seed(seed); }

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both ends reachable, as Unity's.
    return static_cast<float>(gen()() >> 40) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x;
    do x = gen()(); while (x >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

}  // namespace swish
