#pragma once
#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// Presses UI by object for tests and the demo thrower: a press and release
// at the centre of the object's rect through the EventSystem, so whatever
// is on top there takes it, as a finger would.
class UITest {
public:
    // True when the click reached a handler on obj or one of its children
    // or parents (a Button under a label, for one).
    static bool Click(GameObject* obj);
    static GameObject* ClickAt(Vector2 screenPoint);
    // Screen centre of the object's rect in pixels.
    static Vector2 CenterOf(GameObject* obj);
};

}  // namespace swish
