#pragma once
#include "content/ShootingSceneBuilder.h"

namespace swish {

// The two single score modes as whole scenes: "gameArcade" (9901, a stock
// of balls) and "gameTimeAttack" (9902, a clock). Each is the shooting
// scene with machine 1 and baskets set 1 placed by its mode controller, the
// pause button, the count-down, pause, revive and result layers bound to
// the mode, the moving-basket light and the adaptive camera.
class ArcadeScenes {
public:
    static constexpr const char* kArcade = "gameArcade";
    static constexpr const char* kTimeAttack = "gameTimeAttack";

    // Registers both scenes; the first scene of a run goes through the
    // start path.
    static void Register();

    // Builds a mode scene at once (mode 9901 or 9902).
    static ShootingScene Build(int mode);
};

}  // namespace swish
