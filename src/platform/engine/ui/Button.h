#pragma once
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIEvent.h"

namespace swish {

// A clickable element: onClick runs on a click through the EventSystem or
// on Click(), when the button is interactable and active.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    // Presses the button from code; returns whether onClick ran.
    bool Click();

    unsigned handledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace swish
