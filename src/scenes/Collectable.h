#pragma once
#include <cstdint>

namespace swish {

// What the game controller needs of a collectable it lays out: its code and
// points, and whether a ball has collected it.
class Collectable {
public:
    virtual ~Collectable() = default;
    virtual void SetUp(int32_t code, int32_t points) = 0;
    virtual bool isCollected() const = 0;
};

}  // namespace swish
