#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// What a pointer handler is told about the pointer. Positions in screen
// pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;            // since the last event of this press
    Vector2 pressPosition;
    int pointerId = -1;       // finger id, -1 for the mouse
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;        // top-most object under the pointer
    Ref<GameObject> pointerPress;        // object that took the press
    Ref<GameObject> pointerDrag;         // object that takes the drag
    Ref<GameObject> rawPointerPress;     // the hit object at press time
};

}  // namespace swish
