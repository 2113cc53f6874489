/*
 * Runs onClick for pointer clicks and for presses from code, in both cases only while the button
 * is active and interactable.
 */
#include "platform/engine/ui/Button.h"

namespace swish {

// Adds Click to the events that Selectable already asks for.
unsigned Button::handledEvents() const { return Selectable::handledEvents() | PointerHandler::Click; }

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace swish
