#pragma once
#include "platform/engine/Ref.h"
#include "shooting/BallResultData.h"

namespace swish {

class GameObject;
class GoalEffect;
class Text;

// What the player sees and hears of goals and misses: the clean-goal burst
// and its sound, the crowd rising with a combo, the combo particles, the combo counter widget and the
// machine's goal widget. The counting is the game controller's.
class GoalPresentation {
public:
    // Instances of the effect catalogue's clean-goal and combo effects.
    Ref<GameObject> clearEffect, comboEffect;
    // The combo counter widget and its number text.
    Ref<GameObject> comboTextRoot;
    Ref<Text> comboText;

    // Makes the effects and, under "CanvasNonBlock", the combo widget, all
    // hidden; whatever the catalogues or the scene lack is left out.
    void Make();
    // comboGoals: the run of goals including this one.
    void ShowGoal(const BallResultData& result, int comboGoals, GoalEffect* goalEffect);
    void ShowMiss();
};

}  // namespace swish
