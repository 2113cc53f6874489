#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandler.h"

namespace swish {

// A relay: set a callback per pointer event. It takes the events it has a
// callback for, so the others go on to the parents.
class EventTrigger : public Component, public PointerHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    Callback onBeginDrag, onDrag, onEndDrag, onSelect, onDeselect, onUpdateSelected;

    // The trigger on go, added when it has none.
    static EventTrigger* Get(GameObject* go);

    unsigned handledEvents() const override;
    void OnPointerDown(PointerEventData& e) override { if (onPointerDown) onPointerDown(e); }
    void OnPointerUp(PointerEventData& e) override { if (onPointerUp) onPointerUp(e); }
    void OnPointerClick(PointerEventData& e) override { if (onPointerClick) onPointerClick(e); }
    void OnPointerEnter(PointerEventData& e) override { if (onPointerEnter) onPointerEnter(e); }
    void OnPointerExit(PointerEventData& e) override { if (onPointerExit) onPointerExit(e); }
    void OnBeginDrag(PointerEventData& e) override { if (onBeginDrag) onBeginDrag(e); }
    void OnDrag(PointerEventData& e) override { if (onDrag) onDrag(e); }
    void OnEndDrag(PointerEventData& e) override { if (onEndDrag) onEndDrag(e); }
    void OnSelect(PointerEventData& e) override { if (onSelect) onSelect(e); }
    void OnDeselect(PointerEventData& e) override { if (onDeselect) onDeselect(e); }
    void OnUpdateSelected(PointerEventData& e) override { if (onUpdateSelected) onUpdateSelected(e); }
};

}  // namespace swish
