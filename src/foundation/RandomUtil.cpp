/*
 * Picks a list element by random index, relying on Random::Range to leave out its upper bound,
 * since ids.size() is one past the last index; an empty list asserts, or yields 0 where asserts
 * are off.
 */
#include "foundation/RandomUtil.h"

#include <cassert>
#include <cstddef>

#include "platform/engine/Random.h"

namespace swish {

int RandomUtil::randEvenly(const std::vector<int>& ids) {
    assert(!ids.empty() && "randEvenly of an empty list");
    if (ids.empty()) return 0;
    return ids[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace swish
