#pragma once
#include "platform/engine/ui/PointerEventData.h"

namespace swish {

// Pointer events a UI component takes. A component inherits Component and
// this, overrides the events it wants and lists them in handledEvents();
// the EventSystem delivers each event to the nearest object (from the hit
// object up its parents) that has a component handling it.
class PointerHandler {
public:
    enum Event : unsigned {
        Down = 1u << 0, Up = 1u << 1, Click = 1u << 2, Enter = 1u << 3, Exit = 1u << 4,
        BeginDrag = 1u << 5, Drag = 1u << 6, EndDrag = 1u << 7, Select = 1u << 8, Deselect = 1u << 9,
        UpdateSelected = 1u << 10,  // every frame, to the selected object
    };
    virtual ~PointerHandler() = default;
    virtual unsigned handledEvents() const = 0;
    virtual void OnPointerDown(PointerEventData& e) {}
    virtual void OnPointerUp(PointerEventData& e) {}
    virtual void OnPointerClick(PointerEventData& e) {}
    virtual void OnPointerEnter(PointerEventData& e) {}
    virtual void OnPointerExit(PointerEventData& e) {}
    virtual void OnBeginDrag(PointerEventData& e) {}
    virtual void OnDrag(PointerEventData& e) {}
    virtual void OnEndDrag(PointerEventData& e) {}
    virtual void OnSelect(PointerEventData& e) {}
    virtual void OnDeselect(PointerEventData& e) {}
    virtual void OnUpdateSelected(PointerEventData& e) {}
};

}  // namespace swish
