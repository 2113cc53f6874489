#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace swish {

class Canvas;
class RectTransform;

// Something the UI draws in its RectTransform, and a pointer target when
// raycastTarget is set.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied into the colour by a Selectable's transition (button tint).
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;          // the root canvas above it, or nullptr
    // Colour to draw: colour x tint, alpha x the CanvasGroup alphas above.
    Color drawColor() const;
    // Intersection of the viewports of ScrollRects above it (screen pixels);
    // false when nothing clips it.
    bool GetClipRect(Rect& out) const;
    // Whether the pointer at this screen point hits it (inside its rect and
    // its clip rect). Raycast filtering (raycastTarget, groups, activity) is
    // the EventSystem's.
    virtual bool HitTest(Vector2 screenPoint) const;

    void Awake() override;
};

}  // namespace swish
