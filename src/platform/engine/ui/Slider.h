#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIEvent.h"

namespace swish {

// A value between minValue and maxValue, set by pressing or dragging along
// the slider's rect. The fill rect's anchors and the handle's anchors follow
// the value, as Unity lays them out.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);              // notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    unsigned handledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override {}
    void OnEndDrag(PointerEventData& e) override {}

    void Start() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    float value_ = 0;
};

}  // namespace swish
