#pragma once
#include "platform/engine/Component.h"

namespace swish {

// In a level the machine's scoreboard shows the score alone: the level's
// limit and target are in the play row beside it, and a level keeps no
// best of the machine's. Applied to every machine the level puts up.
class LevelScoreboard : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnMachineReplace();
};

}  // namespace swish
