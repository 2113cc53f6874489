#pragma once

namespace swish {

class GameObject;
class LevelStartBonusTargets;
class LevelStartTargets;
class Text;

// What the level's start and target panels share: the targets, the bonus
// targets and the booster row under their headings, and the templates of
// their rows (booster button, target lines).
class LevelStartTargetsView {
public:
    static constexpr const char* kBoosterTemplate = "level_booster";
    static constexpr const char* kTargetTemplate = "level_target_item";
    static constexpr const char* kBonusTemplate = "level_bonus_target_item";

    struct Made {
        LevelStartTargets* targets;
        LevelStartBonusTargets* bonus;
        GameObject* boosters;
    };

    static void RegisterTemplates();
    // The stage's name at the top of the start and target panels.
    static Text* StageTitle(GameObject* box, float y);
    // The three blocks in box, from y down.
    static Made Build(GameObject* box, float y);
};

}  // namespace swish
