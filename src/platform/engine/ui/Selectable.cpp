/*
 * Turns pointer events into hovered and pressed flags, derives one state from them and writes that
 * state's colour to the target graphic. The tint is reapplied in every LateUpdate as well as on
 * events, because interactable, the colours or a CanvasGroup can change without the pointer
 * moving.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace swish {

void Selectable::Awake() {
    // A graphic set before Awake is kept.
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

Graphic* Selectable::targetGraphic() const { return target_.get(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

// The order of the checks is the priority: a locked control shows Disabled even while pressed, and
// a press hides the highlight.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::currentTint() const {
    Color c = normalColor;
    switch (state()) {
        case State::Normal: c = normalColor; break;
        case State::Highlighted: c = highlightedColor; break;
        case State::Pressed: c = pressedColor; break;
        case State::Disabled: c = disabledColor; break;
    }
    float m = colorMultiplier;
    return {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)};
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic()) g->tint = currentTint();
}

unsigned Selectable::handledEvents() const { return Down | Up | Enter | Exit; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    ApplyTint();
}

// Clears the flag even when the control was locked during the press, so it cannot stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    ApplyTint();
}

}  // namespace swish
