/*
 * Turns anchors, pivot and sizeDelta into a size and a Transform position, on demand rather than
 * by a frame tick. Position and corner queries go through Sync(), which walks from the topmost
 * ancestor down and lets SyncSelf() lay out each object from its parent's cached size. The const
 * methods share mutable state: the cached size, the anchored position and the position last
 * written. Calls that pass sync = false read that state as it stands, so a sync must have run
 * before them.
 */
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace swish {

RectTransform* RectTransform::Create(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    return go->AddComponent<RectTransform>();
}

Vector2 RectTransform::ParentSize() const {
    GameObject* p = gameObject()->parent();
    if (!p) return {0, 0};
    auto* pr = p->GetComponent<RectTransform>();
    return pr ? pr->size() : Vector2{0, 0};
}

// Worked out live through the parents, without a sync. With a parent 800 wide, anchors 0.25 to
// 0.75 and sizeDelta -20, the width is 800 * 0.5 - 20 = 380. Without a parent rect it is just
// sizeDelta.
Vector2 RectTransform::size() const {
    if (driven_) return drivenSize_;
    Vector2 ps = ParentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::CachedRect() const {
    return {-pivot.x * cachedSize_.x, -pivot.y * cachedSize_.y, cachedSize_.x, cachedSize_.y};
}

// Parents are synced first, so their cached sizes are current here.
void RectTransform::SyncSelf() const {
    if (driven_) {  // the canvas places itself
        cachedSize_ = drivenSize_;
        return;
    }
    GameObject* parent = gameObject()->parent();
    RectTransform* pr = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Vector2 ps = pr ? pr->cachedSize_ : Vector2{0, 0};
    Transform& t = gameObject()->transform;
    // The parent's pivot counts as an input because the offset below is measured from it.
    Inputs in{anchorMin, anchorMax, pivot, sizeDelta, pr, ps, pr ? pr->pivot : Vector2{0, 0}};
    if (laidValid_ && hasWritten_ && in == laid_ && t.localPosition.x == written_.x && t.localPosition.y == written_.y)
        return;  // the same inputs give the same layout
    laid_ = in;
    laidValid_ = true;
    ++layouts_;
    cachedSize_ = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    Vector2 off{0, 0};
    if (pr) {
        Rect r = pr->CachedRect();
        Vector2 lo{r.x + anchorMin.x * r.width, r.y + anchorMin.y * r.height};
        Vector2 hi{r.x + anchorMax.x * r.width, r.y + anchorMax.y * r.height};
        // The anchor point, in units from the parent's pivot. For a parent 800 wide with pivot
        // 0.5, anchors 0.25 to 0.75 span -200 to 200; an own pivot of 0 then gives -200.
        off = {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    }
    Vector2 lp{t.localPosition.x, t.localPosition.y};
    if (hasWritten_) {
        // Someone moved the Transform (code or a tween): that is the new place.
        if (lp.x != written_.x || lp.y != written_.y) anchored_ = lp - off;
    } else if (lp.x != 0 || lp.y != 0) {
        // On the first layout a non-zero position is adopted; zero can't be told from unset, so
        // anchored_ stays.
        anchored_ = lp - off;
    }
    Vector2 want = anchored_ + off;
    if (lp.x != want.x || lp.y != want.y) {
        t.localPosition.x = want.x;
        t.localPosition.y = want.y;
    }
    written_ = want;
    hasWritten_ = true;
}

// Parents first: a child's place depends on its parent's rect.
void RectTransform::SyncDown(const GameObject* g) {
    if (const GameObject* p = g->parent()) SyncDown(p);
    if (auto* r = g->GetComponent<RectTransform>()) r->SyncSelf();
}

// The walk goes on past nested canvases, so the topmost one is synced, before the objects below
// read its size.
void RectTransform::Sync() const {
    const Canvas* rootCanvas = nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) rootCanvas = c;
    if (rootCanvas) rootCanvas->Sync();
    SyncDown(gameObject());
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Takes in any outside move first; otherwise SyncSelf() would find the Transform moved and
    // replace p with that place.
    Sync();
    anchored_ = p;
    // anchored_ is not among the compared inputs, so without this SyncSelf() would return early
    // and p would not reach the Transform.
    laidValid_ = false;
    SyncSelf();
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 pv, Vector2 sd, Vector2 ap) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = pv;
    sizeDelta = sd;
    SetAnchoredPosition(ap);
}

void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // offsetMin = anchored - sizeDelta * pivot; offsetMax = anchored + sizeDelta * (1 - pivot)
    sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    // Insets (10, 20) and (-30, -40) with pivot 0.5 give sizeDelta (-40, -60) and position (-10,
    // -10).
    SetAnchoredPosition({offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Sync();
    Rect r = CachedRect();
    const Transform& t = gameObject()->transform;
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::screenCenter() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Opposite corners meet at the middle whatever the pivot or rotation.
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

float RectTransform::screenRotation() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // The angle of the bottom edge, from -180 to 180.
    return std::atan2(c[3].y - c[0].y, c[3].x - c[0].x) * Mathf::Rad2Deg;
}

void RectTransform::SyncBelow(const GameObject* go) {
    for (auto& ch : go->children()) {
        if (!ch->activeSelf()) continue;
        if (auto* r = ch->GetComponent<RectTransform>()) r->SyncSelf();
        // Goes on through objects without a RectTransform, as there may be some further down.
        SyncBelow(ch.get());
    }
}

void RectTransform::SyncTree() const {
    Sync();
    SyncBelow(gameObject());
}

Vector2 RectTransform::ScreenToLocal(Vector2 p, bool sync) const {
    if (sync) Sync();
    // Uses the object's own z so that the point lies at its depth.
    Vector3 l = gameObject()->transform.InverseTransformPoint({p.x, p.y, gameObject()->transform.position().z});
    return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 p, bool sync) const {
    if (sync) Sync();
    Rect r = CachedRect();
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(ScreenToLocal(p, false));
}

void RectTransform::SetDrivenSize(bool driven, Vector2 s) {
    // Only a switch needs this: a driven size is copied at each sync, and children see it change
    // through parentSize.
    if (driven_ != driven) laidValid_ = false;
    driven_ = driven;
    drivenSize_ = s;
}

}  // namespace swish
