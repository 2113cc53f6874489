/*
 * Finds or adds the relay component on an object and derives its event mask from the callbacks
 * set.
 */
#include "platform/engine/ui/EventTrigger.h"

#include "platform/engine/GameObject.h"

namespace swish {

EventTrigger* EventTrigger::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<EventTrigger>()) return t;
    return go->AddComponent<EventTrigger>();
}

// Built afresh on each call, so assigning a callback takes effect at the next lookup.
// onPointerDown and onDrag alone give 1 | 64 = 65.
unsigned EventTrigger::handledEvents() const {
    unsigned m = 0;
    if (onPointerDown) m |= Down;
    if (onPointerUp) m |= Up;
    if (onPointerClick) m |= Click;
    if (onPointerEnter) m |= Enter;
    if (onPointerExit) m |= Exit;
    if (onBeginDrag) m |= BeginDrag;
    if (onDrag) m |= Drag;
    if (onEndDrag) m |= EndDrag;
    if (onSelect) m |= Select;
    if (onDeselect) m |= Deselect;
    if (onUpdateSelected) m |= UpdateSelected;
    return m;
}

}  // namespace swish
