#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/PointerHandler.h"

namespace swish {

class Graphic;

// Lays out the root canvases (what changed) and routes the primary pointer
// (Input) to the UI once per frame: enter/exit as it moves over elements,
// down and up to the object that took the press, click when it is released
// over that object without having dragged, and drag to the nearest drag
// handler once it moved more than pixelDragThreshold. The UI is raycast
// only in frames where the pointer was pressed, released or moved. The hit is the top-most raycast-target Graphic under
// the pointer: root canvases by sortingOrder, inside a canvas the last in
// hierarchy order. Graphics under a CanvasGroup with blocksRaycasts off,
// inactive or outside their ScrollRect viewport are not hit.
class EventSystem : public Component {
public:
    // The live event system, made (hidden, kept across scenes) when missing.
    static EventSystem* current();
    static bool Exists();

    float pixelDragThreshold = 10;  // screen pixels

    // Whether the pointer is over a UI element that takes raycasts.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);
    // Top-most raycast target under a screen point, or nullptr.
    static Graphic* Raycast(Vector2 screenPoint);
    // Every raycast target under it, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // RaycastAll calls so far in this process (tests).
    static uint64_t raycasts();

    // The selected object (an InputField takes the keyboard while selected);
    // it gets UpdateSelected every frame. A press selects the nearest Select
    // handler under it (or nothing).
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* go);

    // A whole press and release at a screen point, delivered at once and
    // outside the frame's own pointer (tests, the demo thrower). Returns the
    // object whose handlers got the click, or nullptr.
    GameObject* ClickAt(Vector2 screenPoint);

    // The object of the nearest handler of an event, from go up its parents.
    static GameObject* FindHandler(GameObject* go, PointerHandler::Event ev);
    // Calls the event on every enabled handler component of go. Returns
    // whether one took it.
    static bool Execute(GameObject* go, PointerHandler::Event ev, PointerEventData& e);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProcessPress(PointerEventData& e, GameObject* hit);
    GameObject* ProcessRelease(PointerEventData& e, GameObject* hit);
    void ProcessDrag(PointerEventData& e);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);

    PointerEventData pointer_;
    bool pressed_ = false;
    bool seenPointer_ = false;
    Vector2 lastPosition_;
    Ref<GameObject> selected_;
};

}  // namespace swish
