#pragma once
#include "content/ShootingSceneBuilder.h"

namespace swish {

// The level mode's scene "GameLevel" (also loaded as "gameLevel"): the
// shooting scene with the level controller beside the game controller, the
// level's play UI, its home, start, target, booster, revive, result and
// pause panels, and the count-down. The level is the one the player is on
// (the one after the last pass); its machine is placed when it loads.
class LevelScene {
public:
    static constexpr const char* kName = "GameLevel";
    static constexpr const char* kAlias = "gameLevel";

    static void Register();
    static ShootingScene Build();
};

}  // namespace swish
