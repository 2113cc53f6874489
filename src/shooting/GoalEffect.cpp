/*
 * Picks the picture for a combo count and restarts its animation.
 */
#include "shooting/GoalEffect.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Image.h"

namespace swish {

void GoalEffect::PlayCombo(int num) {
    if (num <= 1 || !spCombo) return;
    const auto& sprites = BSKGameConfig::comboSprites;
    int len = static_cast<int>(sprites.size());
    // With 5 pictures, a combo of 2 shows index 0, 5 shows index 3, and 6 or more stay at index 4.
    int idx = len < num ? len - 1 : num - 2;
    if (idx >= 0 && idx < len)
        if (auto* img = spCombo->GetComponent<Image>()) img->SetSprite(sprites[static_cast<size_t>(idx)]);
    if (auto* anim = spCombo->GetComponent<Animator>()) anim->Play("Combo", 0);
}

}  // namespace swish
