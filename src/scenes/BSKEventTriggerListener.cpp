/*
 * Finds or adds an object's pointer listener and works out which events it wants.
 */
#include "scenes/BSKEventTriggerListener.h"

#include "platform/engine/GameObject.h"

namespace swish {

BSKEventTriggerListener* BSKEventTriggerListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<BSKEventTriggerListener>()) return l;
    return go->AddComponent<BSKEventTriggerListener>();
}

unsigned BSKEventTriggerListener::handledEvents() const {
    // Built afresh on each call, so a callback set or cleared later changes the mask.
    unsigned m = 0;
    if (onClick) m |= Click;
    if (onDown) m |= Down;
    if (onEnter) m |= Enter;
    if (onExit) m |= Exit;
    if (onUp) m |= Up;
    return m;
}

}  // namespace swish
