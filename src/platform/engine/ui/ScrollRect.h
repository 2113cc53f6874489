#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIEvent.h"

namespace swish {

// A scroll view: dragging moves 'content' inside 'viewport' (this object's
// rect when unset), which also clips what is drawn and hit. Clamped keeps
// the content covering the viewport; Elastic lets it pull past the edge
// while dragged and springs back; after a release it glides on (inertia).
// normalizedPosition: (0, 0) bottom-left, (1, 1) top-right of the range.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    bool unscaledTime = true;       // UI moves on real time
    UIEvent<Vector2> onValueChanged;

    RectTransform* viewRect() const;
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    unsigned handledEvents() const override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void LateUpdate() override;

private:
    // How far the content's edges stick out of the viewport (canvas units):
    // zero when it covers it as far as the range allows.
    Vector2 Overshoot(Vector2 delta) const;
    void MoveContent(Vector2 delta);

    bool dragging_ = false;
    Vector2 velocity_{0, 0};
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 lastContentPos_;
    bool haveLast_ = false;
};

}  // namespace swish
