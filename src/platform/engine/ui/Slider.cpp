/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. Pointer input
 * becomes a 0..1 fraction along the slider's area, then a value through SetNormalizedValue and
 * SetValue, which redraws and notifies. Start and SetValueWithoutNotify redraw without notifying.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

float Slider::Clamp(float v) const {
    // Ordering the limits lets minValue be larger than maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        Vector2 lo = f->anchorMin, hi = f->anchorMax;
        // At n = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed, where the handle sits at 0.7.
        float a = reversed ? 1 - n : 0, b = reversed ? 1 : n;
        if (vertical) { lo.y = a; hi.y = b; } else { lo.x = a; hi.x = b; }
        f->anchorMin = lo;
        f->anchorMax = hi;
        f->Sync();
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 lo = h->anchorMin, hi = h->anchorMax;
        float p = reversed ? 1 - n : n;
        if (vertical) { lo.y = hi.y = p; } else { lo.x = hi.x = p; }
        h->anchorMin = lo;
        h->anchorMax = hi;
        h->Sync();
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The area the value spans: the handle's or the fill's container, else the slider.
    RectTransform* area = nullptr;
    // The container is measured because the handle itself moves with the value.
    if (RectTransform* h = handleRect.get(); h && h->gameObject()->parent())
        area = h->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area)
        if (RectTransform* f = fillRect.get(); f && f->gameObject()->parent())
            area = f->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local = area->ScreenToLocal(screenPoint);
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    // r.x is the left edge relative to the pivot: for a 200 wide area with a centred pivot it is
    // -100, so local.x = 50 gives 0.75.
    float t = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    SetNormalizedValue(reversed ? 1 - t : t);
}

unsigned Slider::handledEvents() const { return Selectable::handledEvents() | BeginDrag | Drag | EndDrag; }

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first to set the pressed state and tint before listeners hear of the new
    // value.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Start() {
    // Brings the value into the range as configured by the time Start runs.
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace swish
