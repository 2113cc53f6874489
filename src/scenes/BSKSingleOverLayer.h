#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;
class Button;

// The single-mode result layer: score, best, shots, goals, clean shots,
// percentage and coins, the record badge and the double-coins button.
class BSKSingleOverLayer : public Component {
public:
    Ref<Text> scoreText, bestText, totalText, fieldGoalText, cleanShotsText, percentText, rewarText;
    Ref<GameObject> recoredImage;
    Ref<GameObject> doubleBtn;
    Ref<GameObject> bg;
    Vector3 hiddenLocalPos{0, 834, 0};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DoubleUpBtnCallback();

private:
    bool doublePressed_ = false;
};

}  // namespace swish
