/*
 * Turns the pointer state from Input into UI events, once a frame, through a single live event
 * system. Update finds the graphic under the pointer, settles hover, then runs press, drag and
 * release in that order. They share pointer_, which carries the hovered, pressed and dragged
 * objects from one frame to the next. FindHandler picks the object that should receive an event
 * and Execute delivers it. Handlers can change the scene, so objects are held through Ref and
 * looked up again after calls.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace swish {

namespace {

// The event system in charge. Update returns early on every other instance.
Ref<EventSystem> live;
uint64_t raycastCount = 0;
ProcessStateRegistrar resetEventSystem([] {
    live.reset();
    raycastCount = 0;
});

void LayoutCanvases() {
    for (Canvas* c : Canvas::RootCanvases())
        if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->SyncTree();
}

// Raycast targets under p in draw order (bottom first). The layout is
// synced once for the whole canvas; clipping by scroll viewports is carried
// down the walk (false: p is outside a viewport above).
void CollectHits(const GameObject* go, Vector2 p, bool blocks, bool inClip, std::vector<Graphic*>& out) {
    if (!go->activeSelf()) return;
    // A group that ignores its parents replaces the inherited value; others can only switch
    // blocking off. Under a non-blocking parent, a blocking child group stays non-blocking unless
    // ignoreParentGroups is set.
    bool canvasGroupBlocks = blocks;
    if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        if (cg->ignoreParentGroups) canvasGroupBlocks = cg->blocksRaycasts;
        else canvasGroupBlocks = blocks && cg->blocksRaycasts;
    }
    // A non-blocking object is skipped but its children are still visited, because a deeper group
    // may ignore its parents and block again.
    if (canvasGroupBlocks && inClip && go->GetComponent<Graphic>())
        for (auto* g : go->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->raycastTarget) continue;
            RectTransform* r = g->rectTransform();
            if (r && r->ContainsScreenPoint(p, false)) out.push_back(g);
        }
    // Clipping only narrows on the way down: once outside a viewport, no inner ScrollRect can
    // bring p back in. The ScrollRect's own graphics are tested above with the outer clip, not
    // with its own viewport.
    bool childClip = inClip;
    if (auto* sr = go->GetComponent<ScrollRect>(); sr && sr->enabled() && inClip)
        if (RectTransform* v = sr->viewRect()) childClip = v->screenRect().Contains(p);
    for (auto& ch : go->children()) CollectHits(ch.get(), p, canvasGroupBlocks, childClip, out);
}

// Being a PointerHandler is not enough: the component must be active and have the bit for this
// event set in handledEvents().
PointerHandler* AsHandler(Component* c, PointerHandler::Event ev) {
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && (h->handledEvents() & ev) ? h : nullptr;
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const GameObject* g = of; g; g = g->parent())
        if (g == a) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (EventSystem* e = live.get(); e && !e->isDestroyed()) return e;
    // Without an engine there is nowhere to create the object, so callers can get nullptr.
    if (!Engine::Exists()) return nullptr;
    GameObject* go = GameObject::Create("EventSystem");
    auto* es = go->AddComponent<EventSystem>();
    live = es;
    DontDestroyOnLoad(go);
    return es;
}

bool EventSystem::Exists() {
    EventSystem* e = live.get();
    return e && !e->isDestroyed();
}

void EventSystem::Awake() {
    // The first one to wake keeps the role; a later one does not replace it.
    if (!Exists()) live = this;
}

void EventSystem::OnDestroy() {
    // Only the live one gives up the role, so destroying an idle second system changes nothing.
    if (live.get() == this) live.reset();
}

uint64_t EventSystem::raycasts() { return raycastCount; }

// Returns hits topmost first. Both canvases and hits come bottom first, so both are reversed:
// canvas A with a1, a2 below canvas B with b1 gives b1, a2, a1.
std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    ++raycastCount;
    std::vector<Graphic*> result;
    auto roots = Canvas::RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        GameObject* go = (*it)->gameObject();
        (*it)->Sync();
        if (auto* r = go->GetComponent<RectTransform>()) r->SyncTree();
        std::vector<Graphic*> hits;
        // CollectHits starts at the canvas itself, so groups on the objects above it have to be
        // taken into account here.
        bool blocks = true;
        for (GameObject* a = go->parent(); a; a = a->parent()) {
            auto* cg = a->GetComponent<CanvasGroup>();
            if (cg && cg->enabled() && !cg->blocksRaycasts) blocks = false;
        }
        CollectHits(go, p, blocks, true, hits);
        result.insert(result.end(), hits.rbegin(), hits.rend());
    }
    return result;
}

Graphic* EventSystem::Raycast(Vector2 p) {
    auto all = RaycastAll(p);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPointerOverUI(Vector2 p) { return Raycast(p) != nullptr; }

bool EventSystem::IsPointerOverUI() {
    if (!Engine::Exists()) return false;
    return IsPointerOverUI(Input::mousePosition());
}

// Climbs from the hit object to the nearest ancestor with a handler, so a press on a label inside
// a button reaches the button. Graphics lying behind the hit are not tried.
GameObject* EventSystem::FindHandler(GameObject* go, PointerHandler::Event ev) {
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (AsHandler(c.get(), ev)) return g;
    return nullptr;
}

bool EventSystem::Execute(GameObject* go, PointerHandler::Event ev, PointerEventData& e) {
    if (!go) return false;
    // Collected before the first call, because a handler may add or remove components while the
    // list is being walked.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (AsHandler(c.get(), ev)) targets.emplace_back(c.get());
    // Tells whether a handler was called at all; ProcessRelease relies on it to report a click.
    bool any = false;
    for (auto& ref : targets) {
        PointerHandler* h = AsHandler(ref.get(), ev);
        if (!h) continue;  // switched off by an earlier handler
        any = true;
        switch (ev) {
            case PointerHandler::Down: h->OnPointerDown(e); break;
            case PointerHandler::Up: h->OnPointerUp(e); break;
            case PointerHandler::Click: h->OnPointerClick(e); break;
            case PointerHandler::Enter: h->OnPointerEnter(e); break;
            case PointerHandler::Exit: h->OnPointerExit(e); break;
            case PointerHandler::BeginDrag: h->OnBeginDrag(e); break;
            case PointerHandler::Drag: h->OnDrag(e); break;
            case PointerHandler::EndDrag: h->OnEndDrag(e); break;
            case PointerHandler::Select: h->OnSelect(e); break;
            case PointerHandler::Deselect: h->OnDeselect(e); break;
            case PointerHandler::UpdateSelected: h->OnUpdateSelected(e); break;
        }
    }
    return any;
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the events go out, so a Deselect handler already sees the new selection.
    selected_ = go;
    PointerEventData e = pointer_;
    if (old) Execute(old, PointerHandler::Deselect, e);
    // The Deselect handler may have moved the selection again; in that case go must not be told it
    // is selected.
    if (go && selected_.get() == go) Execute(go, PointerHandler::Select, e);
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
    GameObject* old = e.pointerEnter.get();
    if (old == newEnter) return;
    // Objects from the old hit up to the first parent it shares with the new
    // one get Exit; those from the new hit up to there get Enter.
    GameObject* common = nullptr;
    // Finds the nearest shared ancestor. Moving from button A to button B in one panel stops at
    // the panel, so only A exits and only B enters. With no new object nothing is shared, and the
    // whole chain up to the root exits.
    for (GameObject* g = old; g && !common; g = g->parent())
        if (newEnter && IsAncestorOrSelf(g, newEnter)) common = g;
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* g = old; g && g != common; g = g->parent()) exits.emplace_back(g);
    for (GameObject* g = newEnter; g && g != common; g = g->parent()) enters.emplace_back(g);
    e.pointerEnter = newEnter;
    for (auto& g : exits)
        if (g) Execute(g.get(), PointerHandler::Exit, e);
    // Enter runs from the outermost object inwards, the reverse of Exit.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if (*it) Execute(it->get(), PointerHandler::Enter, e);
}

// Expects e.position to be set already. Records what the press landed on, so that drag and release
// can be judged against it later.
void EventSystem::ProcessPress(PointerEventData& e, GameObject* hit) {
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = {0, 0};
    e.pressPosition = e.position;
    e.rawPointerPress = hit;
    // Pressing something with no Select handler in its chain gives null here, which clears the
    // selection.
    GameObject* sel = FindHandler(hit, PointerHandler::Select);
    if (sel != selected_.get()) SetSelected(sel);
    // The object that takes Down becomes the pressed one. If none does, the nearest Click handler
    // stands in, so an element that handles only Click can still be clicked.
    GameObject* press = FindHandler(hit, PointerHandler::Down);
    if (press)
        Execute(press, PointerHandler::Down, e);
    else
        press = FindHandler(hit, PointerHandler::Click);
    e.pointerPress = press;
    // Fixed at press time: the drag stays with this object even when the pointer leaves it.
    e.pointerDrag = FindHandler(hit, PointerHandler::Drag);
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        // Measured from the press position, not from the last frame, so a slow movement still adds
        // up to a drag.
        if (Vector2::Distance(e.position, e.pressPosition) < pixelDragThreshold) return;
        Execute(drag, PointerHandler::BeginDrag, e);
        e.dragging = true;
        // A drag taken by another object (a list under a button) cancels the click.
        if (GameObject* press = e.pointerPress.get(); press && press != drag) {
            // Up is sent now and the press is forgotten, so the release sends neither a second Up
            // nor a Click. When the pressed object is also the dragged one, this is skipped and a
            // click remains possible.
            Execute(press, PointerHandler::Up, e);
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    // Read again from e, because the BeginDrag handler may have removed the object; Execute
    // accepts null.
    if (e.delta.x != 0 || e.delta.y != 0) Execute(e.pointerDrag.get(), PointerHandler::Drag, e);
}

// Sends Up, then Click, then EndDrag, and returns the object whose Click ran, or nullptr.
GameObject* EventSystem::ProcessRelease(PointerEventData& e, GameObject* hit) {
    GameObject* clicked = nullptr;
    GameObject* press = e.pointerPress.get();
    if (press) Execute(press, PointerHandler::Up, e);
    GameObject* clickHandler = FindHandler(hit, PointerHandler::Click);
    // A click needs the release to resolve to the pressed object: press on one button, let go over
    // another, and neither is clicked.
    if (press && press == clickHandler && e.eligibleForClick && Execute(press, PointerHandler::Click, e))
        clicked = press;
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging) Execute(drag, PointerHandler::EndDrag, e);
    // Only press and drag state is cleared; pointerEnter stays, as a mouse still hovers after the
    // button is up.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.rawPointerPress = nullptr;
    return clicked;
}

void EventSystem::Update() {
    if (live.get() != this) return;  // a second event system stays idle
    // The layout of what changed, once a frame, for code that reads the
    // UI's Transforms directly.
    LayoutCanvases();
    Vector2 pos = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool touch = Input::fingerId() >= 0;
    // What is under the pointer matters only when it is pressed, released
    // or moved: a still pointer keeps its hover until it moves.
    bool moved = !seenPointer_ || pos.x != lastPosition_.x || pos.y != lastPosition_.y;
    bool look = down || up || moved;
    seenPointer_ = true;
    // Stays null on frames without a raycast. That does not mean the pointer is over nothing, so
    // hit may be used only when look is true.
    GameObject* hit = nullptr;
    if (look) {
        Graphic* top = Raycast(pos);
        hit = top ? top->gameObject() : nullptr;
    }
    pointer_.pointerId = Input::fingerId();
    pointer_.delta = pos - lastPosition_;
    pointer_.position = pos;
    lastPosition_ = pos;

    // A mouse hovers; a finger is only over something while it touches.
    if (look && (!touch || pressed_ || down)) HandleEnterExit(pointer_, hit);
    if (down) {
        pressed_ = true;
        pointer_.delta = {0, 0};
        ProcessPress(pointer_, hit);
    }
    if (pressed_ && !up && Input::GetMouseButton(0)) ProcessDrag(pointer_);
    if (up && pressed_) {
        // Movement in the release frame counts too: a quick swipe that passes the threshold only
        // now still starts a drag before the release is handled.
        ProcessDrag(pointer_);
        pressed_ = false;
        ProcessRelease(pointer_, hit);
        // A lifted finger is over nothing, so everything it had entered gets Exit.
        if (touch) HandleEnterExit(pointer_, nullptr);
    }
    // Sent every frame, after the pointer events, so a selection made in this frame gets it at
    // once.
    if (GameObject* sel = selected_.get()) Execute(sel, PointerHandler::UpdateSelected, pointer_);
}

// Presses and releases at p in one go. It uses its own event data, so hover and a press in
// progress in pointer_ are left alone, but the selection does change as with a real press.
// ProcessDrag is not called, so no drag events are sent.
GameObject* EventSystem::ClickAt(Vector2 p) {
    Graphic* top = Raycast(p);
    GameObject* hit = top ? top->gameObject() : nullptr;
    PointerEventData e;
    e.position = p;
    e.pointerId = -1;
    ProcessPress(e, hit);
    return ProcessRelease(e, hit);
}

}  // namespace swish
