#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The mode of the test shooting scene: places a machine, lays out six balls
// and plays at once, with no limit. Counts nothing itself; the game
// controller keeps the shots, goals and combos.
class ShootingTestMode : public Component {
public:
    int machineId = 1;
    int basketsSetId = 1;
    void Start() override;
};

}  // namespace swish
