/*
 * Moves a content rect inside a viewport rect by rewriting its anchoredPosition. A drag records
 * where pointer and content started, then places the content from those two points on each move.
 * LateUpdate measures the content's velocity during a drag and uses it after release to glide or
 * spring back. Overshoot supplies the edge correction for both paths, and MoveContent applies
 * their result and raises onValueChanged. Edges are compared in the viewport's units, so adding
 * them to anchoredPosition needs a content parent with the viewport's scale and rotation.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

namespace {

struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};

// The content's rect in the viewport's units.
Bounds ContentBounds(const RectTransform& view, const RectTransform& content) {
    Vector3 c[4];
    content.GetWorldCorners(c);
    Vector2 a = view.ScreenToLocal({c[0].x, c[0].y});
    Vector2 b = view.ScreenToLocal({c[2].x, c[2].y});
    // A negative scale can swap the two corners, so min and max restore their order.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Bounds ViewBounds(const RectTransform& view) {
    Rect r = view.rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Shortens a pull past the edge so that it nears viewSize however far the pointer goes, keeping
// the sign of over. With viewSize 400, a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring. vel carries the motion between frames, so the caller has
// to keep it.
float SmoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // A step that reaches or passes the target ends exactly on it, which prevents swinging back
    // and forth.
    if ((target - cur > 0) == (out > target)) {
        out = target;
        vel = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Returns the correction to add once the content has moved by delta. With a view of 0..400 and
// content that would land on 30..1030, x is -30.
Vector2 ScrollRect::Overshoot(Vector2 delta) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c || movementType == MovementType::Unrestricted) return {0, 0};
    Bounds vb = ViewBounds(*view);
    Bounds cb = ContentBounds(*view, *c);
    // Content smaller than the view is pinned on its pivot's side.
    Vector2 cs = cb.size(), vs = vb.size();
    for (int axis = 0; axis < 2; ++axis) {
        float& csz = axis ? cs.y : cs.x;
        float vsz = axis ? vs.y : vs.x;
        if (csz < vsz) {
            float excess = vsz - csz;
            float pv = axis ? c->pivot.y : c->pivot.x;
            float& lo = axis ? cb.min.y : cb.min.x;
            float& hi = axis ? cb.max.y : cb.max.x;
            // With 300 units to spare and pivot 0, all the padding goes to the high side, so the
            // content rests on the low edge.
            lo -= excess * pv;
            hi += excess * (1 - pv);
        }
    }
    Vector2 off{0, 0};
    Vector2 lo = cb.min + delta, hi = cb.max + delta;
    if (horizontal) {
        if (lo.x > vb.min.x) off.x = vb.min.x - lo.x;
        else if (hi.x < vb.max.x) off.x = vb.max.x - hi.x;
    }
    if (vertical) {
        if (lo.y > vb.min.y) off.y = vb.min.y - lo.y;
        else if (hi.y < vb.max.y) off.y = vb.max.y - hi.y;
    }
    return off;
}

// p is a target position, not an offset. An unchanged position raises no event.
void ScrollRect::MoveContent(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x == cur.x && p.y == cur.y) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {0, 0};
    Bounds vb = ViewBounds(*view);
    Bounds cb = ContentBounds(*view, *c);
    Vector2 out{0, 0};
    float hx = cb.size().x - vb.size().x, hy = cb.size().y - vb.size().y;
    // A view of 0..400 over content at -150..850 hides 600 units, so x is 150 / 600 = 0.25.
    // Content that fits has no range to divide by and reports 0 or 1.
    out.x = hx > 0 ? (vb.min.x - cb.min.x) / hx : (vb.min.x > cb.min.x ? 1.0f : 0.0f);
    out.y = hy > 0 ? (vb.min.y - cb.min.y) / hy : (vb.min.y > cb.min.y ? 1.0f : 0.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

// Inverts normalizedPosition: v = 0.25 with 600 hidden puts the content's left edge 150 before the
// view's. v is not clamped, and onValueChanged is not raised.
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Bounds vb = ViewBounds(*view);
    Bounds cb = ContentBounds(*view, *c);
    float hidden = cb.size().x - vb.size().x;
    float wantMin = vb.min.x - v * hidden;
    Vector2 a = c->anchoredPosition();
    a.x += wantMin - cb.min.x;
    c->SetAnchoredPosition(a);
    // Leftover velocity would carry the content away from the position just set.
    velocity_.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Bounds vb = ViewBounds(*view);
    Bounds cb = ContentBounds(*view, *c);
    float hidden = cb.size().y - vb.size().y;
    float wantMin = vb.min.y - v * hidden;
    Vector2 a = c->anchoredPosition();
    a.y += wantMin - cb.min.y;
    c->SetAnchoredPosition(a);
    velocity_.y = 0;
}

unsigned ScrollRect::handledEvents() const { return BeginDrag | Drag | EndDrag; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c || !isActiveAndEnabled()) return;
    // Measured from the press, so the OnDrag call below also applies the distance covered before
    // the drag began.
    pointerStartLocal_ = view->ScreenToLocal(e.pressPosition);
    contentStart_ = c->anchoredPosition();
    velocity_ = {0, 0};
    dragging_ = true;
    OnDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!dragging_ || !view || !c) return;
    Vector2 local = view->ScreenToLocal(e.position);
    // Working from the start points rather than the last frame keeps edge corrections from adding
    // up.
    Vector2 pos = contentStart_ + (local - pointerStartLocal_);
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) pos.x = cur.x;
    if (!vertical) pos.y = cur.y;
    Vector2 off = Overshoot(pos - cur);
    pos += off;
    // off has already put the content on the edge; taking away the shortened pull lets it stick
    // out by that much.
    if (movementType == MovementType::Elastic) {
        Bounds vb = ViewBounds(*view);
        if (off.x != 0) pos.x -= RubberDelta(off.x, vb.size().x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, vb.size().y);
    }
    MoveContent(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Also protects the division by dt in the velocity estimate.
    if (dt <= 0) return;
    Vector2 pos = c->anchoredPosition();
    if (!dragging_) {
        Vector2 off = Overshoot({0, 0});
        if (off.x != 0 || off.y != 0 || velocity_.x != 0 || velocity_.y != 0) {
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis ? pos.y : pos.x;
                float& v = axis ? velocity_.y : velocity_.x;
                float o = axis ? off.y : off.x;
                if (movementType == MovementType::Elastic && o != 0) {
                    p = SmoothDamp(p, p + o, v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a speed of 1000 falls to 135 after one second.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
            }
            // The glide may have run past an edge. The content has not moved yet, so the pending
            // step is passed as delta.
            if (movementType == MovementType::Clamped) pos += Overshoot(pos - c->anchoredPosition());
            MoveContent(pos);
        }
    } else if (inertia && haveLast_) {
        Vector2 nv = (pos - lastContentPos_) / dt;
        // Blending smooths uneven pointer movement: a 0.02 s frame takes 20% of the new speed, and
        // frames of 0.1 s or more take all of it.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (nv - velocity_) * k;
    }
    lastContentPos_ = c->anchoredPosition();
    haveLast_ = true;
}

}  // namespace swish
