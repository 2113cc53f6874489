#pragma once
#include <cstdint>

namespace swish {

// Values that cross scene changes and are written by the records.
// ProfileController::lastPlayedLevel refers to lastPlayedLevel.
class DataSession {
public:
    // The chapter level the level scene will load.
    static int32_t lastPlayedLevel;
};

}  // namespace swish
