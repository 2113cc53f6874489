#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandler.h"

namespace swish {

// Base of interactive UI (Button, Slider, InputField): interactable flag,
// the pressed and highlighted state and the colour-tint transition applied
// to targetGraphic (the Graphic on the same object unless set).
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    // Interactable and not locked by a CanvasGroup above it.
    bool IsInteractable() const;
    State state() const;
    bool isPressed() const { return pressed_; }
    // The tint for the current state (what targetGraphic->tint is set to).
    Color currentTint() const;

    unsigned handledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void ApplyTint();
    bool pressed_ = false;
    bool hovered_ = false;

private:
    Ref<Graphic> target_;
};

}  // namespace swish
