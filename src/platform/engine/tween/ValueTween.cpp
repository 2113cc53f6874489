/*
 * Turns time within a loop into eased progress for the stored setter.
 */
#include "platform/engine/tween/ValueTween.h"

namespace swish {

void ValueTween::Evaluate(float t) {
    if (!apply_) return;
    // Zero length counts as progress 1, avoiding a division by zero.
    float p = duration_ > 0 ? t / duration_ : 1.0f;
    apply_(Easing::Evaluate(ease_, p));
}

void ValueTween::Rewind() {
    if (apply_) apply_(0);
}

}  // namespace swish
