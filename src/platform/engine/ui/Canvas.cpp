/*
 * Maps canvas units to screen pixels and keeps the process-wide list of enabled canvases. OnEnable
 * and OnDisable maintain that list; RootCanvases filters and sorts it on each call. Sync carries
 * the scale factor into the transform, and CollectGraphics runs it before walking the hierarchy,
 * so placement follows the current screen size. Nested canvases are listed too, but Sync leaves
 * them alone and RootCanvases drops them.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

namespace {

struct Registered {
    uint64_t serial;
    Ref<Canvas> canvas;
};
std::vector<Registered> canvases;
uint64_t nextSerial = 0;
ProcessStateRegistrar resetCanvases([] {
    canvases.clear();
    nextSerial = 0;
});

// Appends an object's own graphics before those of its children, which gives draw order. An
// inactive object or a group at alpha 0 ends the walk for its whole subtree.
void Collect(const GameObject* go, std::vector<Graphic*>& out) {
    if (!go->activeSelf()) return;
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0) return;
    if (go->GetComponent<Graphic>())
        for (auto* gr : go->GetComponents<Graphic>())
            if (gr->enabled()) out.push_back(gr);
    for (auto& ch : go->children()) Collect(ch.get(), out);
}

}  // namespace

float Canvas::scaleFactor() const {
    // size() divides by this factor, so a constant of zero or less falls back to 1.
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    // At least 1 pixel, as log2 of 0 would be minus infinity.
    float w = static_cast<float>(std::max(1, Device::screenWidth()));
    float h = static_cast<float>(std::max(1, Device::screenHeight()));
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920;
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height at m = 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    float logW = std::log2(w / rw), logH = std::log2(h / rh);
    return std::pow(2.0f, logW + (logH - logW) * m);
}

Vector2 Canvas::size() const {
    float f = scaleFactor();
    return {static_cast<float>(Device::screenWidth()) / f, static_cast<float>(Device::screenHeight()) / f};
}

// Looks strictly above this object; a Canvas up there counts whether or not it is enabled.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Sync() const {
    if (!isRootCanvas()) return;
    float f = scaleFactor();
    Transform& t = gameObject()->transform;
    // The root of the UI: its origin is the screen centre, one canvas unit
    // is f pixels.
    GameObject* p = gameObject()->parent();
    Vector3 centre{static_cast<float>(Device::screenWidth()) / 2, static_cast<float>(Device::screenHeight()) / 2, 0};
    // Under a parent the world setters are needed to land on the screen centre; without one, local
    // and world values are the same.
    if (p) {
        t.SetPosition(centre);
        t.SetRotation(Quaternion::identity());
    } else {
        t.localPosition = centre;
        t.localRotation = Quaternion::identity();
    }
    t.localScale = {f, f, f};
    if (auto* r = gameObject()->GetComponent<RectTransform>()) {
        r->pivot = {0.5f, 0.5f};
        // size() times the scale f is the screen in pixels, so with the centred pivot the rect
        // covers the screen exactly.
        r->SetDrivenSize(true, size());
    }
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    Sync();
    // Called for its side effect: it creates the event system if none is live.
    EventSystem::current();
}

void Canvas::OnEnable() {
    // Each enable takes a new serial, so a canvas switched off and on again moves above others of
    // equal sortingOrder.
    enableSerial_ = ++nextSerial;
    canvases.push_back({enableSerial_, Ref<Canvas>(this)});
}

void Canvas::OnDisable() {
    // Also sweeps out entries whose canvas no longer exists.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [this](const Registered& r) { return !r.canvas || r.canvas.get() == this; }),
                   canvases.end());
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<std::pair<std::pair<int, uint64_t>, Canvas*>> list;
    for (auto& r : canvases) {
        Canvas* c = r.canvas.get();
        if (c && !c->isDestroyed() && c->isActiveAndEnabled() && c->isRootCanvas())
            list.push_back({{c->sortingOrder, r.serial}, c});
    }
    // Compares sortingOrder, then serial: (0, 7) comes before (1, 2).
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& e : list) out.push_back(e.second);
    return out;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    Sync();
    Collect(gameObject(), out);
}

}  // namespace swish
