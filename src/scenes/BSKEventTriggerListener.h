/*
 * Turns the pointer handler's virtual calls into optional callbacks, so a component can react to
 * presses without being a handler itself.
 */
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandler.h"

namespace swish {

class GameObject;

// A pointer relay with one callback per event, each given the object:
// BSKEventTriggerListener::Get(go)->onDown = ...
class BSKEventTriggerListener : public Component, public PointerHandler {
public:
    using VoidDelegate = std::function<void(GameObject*)>;
    VoidDelegate onClick, onDown, onEnter, onExit, onUp;

    // Returns the listener already on the object, or adds one; null for a null object. Callers
    // share it, so a second assignment to a callback replaces the first.
    static BSKEventTriggerListener* Get(GameObject* go);

    unsigned handledEvents() const override;
    void OnPointerClick(PointerEventData&) override { Call(onClick); }
    void OnPointerDown(PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(PointerEventData&) override { Call(onExit); }
    void OnPointerUp(PointerEventData&) override { Call(onUp); }

private:
    // Calling an empty std::function would throw, hence the test.
    void Call(const VoidDelegate& d) {
        if (d) d(gameObject());
    }
};

}  // namespace swish
