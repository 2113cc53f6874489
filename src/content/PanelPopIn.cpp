/*
 * Restarts the box's grow tween on each enable, first killing any still running so they cannot
 * compete.
 */
#include "content/PanelPopIn.h"

#include "platform/engine/tween/Tweens.h"

namespace swish {

void PanelPopIn::OnEnable() {
    GameObject* b = box.get();
    if (!b) return;
    Tweens::Kill(b);
    b->transform.localScale = Vector3::one() * from;
    Tweens::Scale(b->transform, 1.0f, duration).SetEase(Ease::OutBack).SetUpdate(true);
}

}  // namespace swish
