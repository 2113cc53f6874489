/*
 * Plays a four-step scale bounce, 0.8 s in all, on one object.
 */
#include "level/FigurePulse.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"

namespace swish {

void FigurePulse::Play(Transform& t) {
    Tweens::Kill(t.gameObject());
    // A killed pulse can stop between two sizes, so the scale starts again from one.
    t.localScale = Vector3::one();
    Sequence& s = Tweens::CreateSequence();
    for (float k : {1.18f, 1.0f, 1.1f, 1.0f}) s.Append(Tweens::Scale(t, k, 0.2f));
    s.SetTarget(t.gameObject());
}

}  // namespace swish
