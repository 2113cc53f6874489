#pragma once
#include <cstdint>

#include "platform/engine/InterfaceRef.h"

namespace swish {

// The chapter level the level mode is on, for the boards that follow it.
// The level mode's controller implements it and publishes itself.
class ChapterLevelSource {
public:
    // Empty while no level mode is loaded.
    static InterfaceRef<ChapterLevelSource> instance;

    virtual ~ChapterLevelSource() = default;
    virtual int32_t ChapterLevel() const = 0;
};

}  // namespace swish
