#pragma once

namespace swish {

// The older modes: the choice made on their start scene, read by their
// loading scene. STAGE is named but no choice sets it.
enum class BSKPlayMode : int { TIME = 1, ENDLESS = 2, STAGE = 3 };

class BSKGame {
public:
    static BSKPlayMode playMode;
};

}  // namespace swish
