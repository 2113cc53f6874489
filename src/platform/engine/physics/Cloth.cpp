#include "platform/engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsInternal.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"

namespace swish {

void Cloth::Build() {
    int R = std::max(2, rings), S = std::max(3, segments);
    builtRings_ = R;
    builtSegments_ = S;
    rest_.clear();
    invMass_.clear();
    links_.clear();
    tris_.clear();
    for (int r = 0; r < R; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(R - 1);
        float rad = topRadius + (bottomRadius - topRadius) * t;
        for (int s = 0; s < S; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(S);
            rest_.push_back({std::cos(a) * rad, -length * t, std::sin(a) * rad});
            invMass_.push_back(r == 0 ? 0.0f : 1.0f);  // the top row hangs on the ring
        }
    }
    auto idx = [S](int r, int s) { return static_cast<uint32_t>(r * S + ((s % S) + S) % S); };
    // A knotted net: each knot hangs from two knots of the row above (a
    // diamond mesh, offset by half a cell on every other row), and the
    // strings around each row keep the net from narrowing into a rope.
    // Within a row the links go in runs that share no knot (every other
    // string, then each kind of hanging link), so that one correction need
    // not wait for the last.
    for (int r = 0; r < R; ++r) {
        int shift = r % 2;
        if (r > 0)
            for (int parity = 0; parity < 2; ++parity)
                for (int s = parity; s < S; s += 2) links_.push_back({idx(r, s), idx(r, s + 1), 0, 0, 0, 0});
        if (r + 1 < R) {
            for (int s = 0; s < S; ++s) links_.push_back({idx(r, s), idx(r + 1, s + shift), 0, 0, 0, 0});
            for (int s = 0; s < S; ++s) links_.push_back({idx(r, s), idx(r + 1, s + shift - 1), 0, 0, 0, 0});
            for (int s = 0; s < S; ++s) {
                tris_.insert(tris_.end(), {idx(r, s), idx(r + 1, s), idx(r, s + 1)});
                tris_.insert(tris_.end(), {idx(r, s + 1), idx(r + 1, s), idx(r + 1, s + 1)});
            }
        }
    }
}

void Cloth::ResetToRest() {
    if (builtRings_ != std::max(2, rings) || builtSegments_ != std::max(3, segments) || rest_.empty()) Build();
    pos_.resize(rest_.size());
    for (size_t i = 0; i < rest_.size(); ++i) pos_[i] = transform().TransformPoint(rest_[i]);
    prev_ = pos_;
    // Rest lengths in world units, so the object's scale sizes the net.
    for (Link& l : links_) {
        l.length2 = (pos_[l.a] - pos_[l.b]).sqrMagnitude();
        l.half = l.length2 > 0 ? 0.5f / l.length2 : 0.0f;
    }
    weighedStiffness_ = -1;
    fastest_ = 0;
    Bound();
    resting_ = false;
    quiet_ = 0;
    frame_ = Frame{};
    frameKnown_ = false;
    hangKnown_ = nearHang_ = false;
    owed_ = lastDt_ = 0;
}

void Cloth::Weigh(float k) {
    for (Link& l : links_) {
        float w = invMass_[l.a] + invMass_[l.b];
        l.wa = w > 0 ? k * invMass_[l.a] / w : 0.0f;
        l.wb = w > 0 ? k * invMass_[l.b] / w : 0.0f;
    }
    weighedStiffness_ = k;
}

void Cloth::Bound() {
    lo_ = hi_ = pos_.empty() ? transform().position() : pos_[0];
    for (const Vector3& p : pos_) {
        lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
        hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
    }
}

Cloth::Frame Cloth::WorldFrame() const {
    const Transform& t = transform();
    Frame f;
    f.o = t.TransformPoint(Vector3::zero());
    f.x = t.TransformPoint(Vector3::right()) - f.o;
    f.y = t.TransformPoint(Vector3::up()) - f.o;
    f.z = t.TransformPoint(Vector3::forward()) - f.o;
    return f;
}

bool Cloth::Settle(const Frame& f, float dt) {
    if (!nearHang_) return false;
    constexpr float kSettleRate = 8.0f;  // 1/s
    constexpr float kSettled = 1e-4f;    // units
    const float keep = std::exp(-kSettleRate * dt);
    const Vector3* to = HangAt(f);
    float fastest2 = 0, far2 = 0;
    lo_ = hi_ = pos_[0];
    for (size_t i = 0; i < pos_.size(); ++i) {
        Vector3 off = (pos_[i] - to[i]) * keep;
        Vector3 p = to[i] + off;
        fastest2 = std::max(fastest2, (p - pos_[i]).sqrMagnitude());
        far2 = std::max(far2, off.sqrMagnitude());
        prev_[i] = pos_[i];
        pos_[i] = p;
        lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
        hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
    }
    fastest_ = std::sqrt(fastest2);
    if (far2 < kSettled * kSettled) {
        std::copy(to, to + pos_.size(), pos_.begin());
        prev_ = pos_;
        fastest_ = 0;
        resting_ = true;
        nearHang_ = false;
        quiet_ = 0;
        Bound();
    }
    return true;
}

const Vector3* Cloth::HangAt(const Frame& f) {
    if (!(f == hangFrame_) || hangWorld_.size() != hang_.size()) {
        hangWorld_.resize(hang_.size());
        for (size_t i = 0; i < hang_.size(); ++i) hangWorld_[i] = f.Apply(hang_[i]);
        hangFrame_ = f;
    }
    return hangWorld_.data();
}

void Cloth::Awake() { Build(); }

void Cloth::OnEnable() {
    ResetToRest();
    PhysicsWorld::Ensure().Add(this);
}

void Cloth::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(this);
}

std::vector<Vector3> Cloth::worldVertices() const {
    if (isActiveAndEnabled() && pos_.size() == rest_.size()) return pos_;
    std::vector<Vector3> out(rest_.size());
    for (size_t i = 0; i < rest_.size(); ++i) out[i] = transform().TransformPoint(rest_[i]);
    return out;
}

std::vector<Vector3> Cloth::vertices() const {
    if (!isActiveAndEnabled() || pos_.size() != rest_.size()) return rest_;
    std::vector<Vector3> out(pos_.size());
    for (size_t i = 0; i < pos_.size(); ++i) out[i] = transform().InverseTransformPoint(pos_[i]);
    return out;
}

void Cloth::Simulate(float dt, bool sameStep) {
    if (pos_.size() != rest_.size() || rest_.empty()) ResetToRest();
    const float k = std::clamp(stiffness, 0.0f, 1.0f);
    if (k != weighedStiffness_) Weigh(k);
    // The frame only changes with the transform (hashing its chain is far
    // cheaper than transforming through it).
    if (!frameKnown_ || !sameStep) {
        uint64_t version = transform().version();
        if (!frameKnown_ || version != frameVersion_) {
            current_ = WorldFrame();
            frameVersion_ = version;
            frameKnown_ = true;
        }
    }
    const Frame f = current_;
    // Spheres near enough to push the net this substep: those touching the
    // knots' bounds, widened by how far a knot may move in a substep. One
    // that could get there by the next substep wakes a resting net.
    const float slack = 2.0f * fastest_ + colliderMargin;
    near_.clear();
    bool approaching = false;
    for (const auto& pair : sphereColliders) {
        SphereCollider* col = pair.first.get();
        if (!col || !col->isActiveAndEnabled()) continue;
        // The radius the world built the ball with (its scale folded in),
        // far cheaper than walking the transforms again.
        const auto& bt = col->bullet();
        float r = (bt.world && !bt.dirty && bt.shape && bt.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE
                       ? static_cast<const btSphereShape*>(bt.shape.get())->getRadius()
                       : col->worldRadius()) +
                  colliderMargin;
        Vector3 c = col->worldCenter();
        float dx = std::max({lo_.x - c.x, c.x - hi_.x, 0.0f});
        float dy = std::max({lo_.y - c.y, c.y - hi_.y, 0.0f});
        float dz = std::max({lo_.z - c.z, c.z - hi_.z, 0.0f});
        float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist < r + slack) {
            near_.push_back({c.x, c.y, c.z, r});
            continue;
        }
        if (approaching) continue;
        RigidBody* rb = col->attachedRigidbody();
        float speed = rb ? rb->velocity().magnitude() : 0.0f;
        if (dist < r + slack + 2.0f * speed * dt) approaching = true;
    }
    const bool touched = approaching || !near_.empty();
    const bool moved = !(f == frame_);
    if (resting_) {
        if (!touched && !moved) return;
        resting_ = false;
        lastDt_ = 0;
        quiet_ = 0;
    }
    frame_ = f;
    // Swinging on its own (a ball may be on its way), the net moves in
    // substeps twice as long: it is still drawn anew every fixed step, and
    // a ball within reach gets the short ones back at once.
    const bool pushed = !near_.empty();
    if (!pushed && !moved && owed_ == 0) {
        owed_ = dt;
        return;
    }
    dt += owed_;
    owed_ = 0;
    if (!touched && !moved && Settle(f, dt)) {
        lastDt_ = dt;
        return;
    }

    const Vector3 up = f.y.normalized();
    const Vector3 ringCentre = f.o;
    // Pinned row follows the ring.
    const size_t S = std::min(static_cast<size_t>(builtSegments_), pos_.size());
    for (size_t i = 0; i < S; ++i) {
        pos_[i] = f.Apply(rest_[i]);
        prev_[i] = pos_[i];
    }
    // Verlet integration.
    float keep = std::exp(-std::max(0.0f, damping) * dt);
    Vector3 g = Physics::gravity() * (gravityScale * dt * dt);
    // Speed carried over, in this substep's length.
    if (lastDt_ > 0) keep *= dt / lastDt_;
    lastDt_ = dt;
    for (size_t i = S; i < pos_.size(); ++i) {
        Vector3 p = pos_[i];
        pos_[i] = p + (p - prev_[i]) * keep + g;
        prev_[i] = p;
    }
    Vector3* pos = pos_.data();
    // Swinging on its own, the net takes half the passes: the extra
    // stretch is well under a millimetre, and only a ball's push needs the
    // stiffer net.
    const int passes = pushed ? std::max(1, iterations) : std::max(1, (iterations + 1) / 2);
    for (int it = 0; it < passes; ++it) {
        for (const Link& l : links_) {
            Vector3 d = pos[l.b] - pos[l.a];
            float len2 = d.sqrMagnitude();
            // (len - L) / L to first order, without a square root or a
            // division while the link is near its length (all a net ever
            // is); a link a jump pulled far gets the bounded
            // (len^2 - L^2) / (len^2 + L^2), never more than itself.
            float e = (len2 - l.length2) * l.half;
            if (e > 0.1f) e = (len2 - l.length2) / (len2 + l.length2);
            pos[l.a] += d * (e * l.wa);
            pos[l.b] -= d * (e * l.wb);
        }
        // Balls push the net sideways, away from the net's axis line through
        // the ball: the net widens around a ball passing through it instead
        // of being dragged down and turned inside out.
        for (const Sphere& b : near_) {
            Vector3 c{b.x, b.y, b.z};
            float r2 = b.r * b.r;
            for (size_t i = S; i < pos_.size(); ++i) {
                Vector3 d = pos[i] - c;
                if (d.sqrMagnitude() >= r2) continue;
                float h = Vector3::Dot(d, up);
                Vector3 radial = d - up * h;
                float rl = radial.magnitude();
                if (rl < 1e-6f) {
                    radial = pos[i] - ringCentre;
                    radial = radial - up * Vector3::Dot(radial, up);
                    rl = radial.magnitude();
                    if (rl < 1e-6f) continue;
                }
                float want = std::sqrt(std::max(0.0f, r2 - h * h));
                pos[i] = c + up * h + radial * (want / rl);
            }
        }
    }

    // Still, untouched and in place for a few substeps: rest, from still.
    // Slow and within a hair of the shape it last hung in, the swinging
    // that is left is too small to see but costs as much as a ball's push:
    // from the next substep the knots ease the rest of the way there.
    constexpr float kSettleReach = 0.03f;  // farthest knot from its place (units)
    constexpr float kSettleSpeed = 0.15f;  // fastest knot (units/s)
    const bool hangs = hangKnown_ && sleepSpeed > 0 && f.x == hangAxes_.x && f.y == hangAxes_.y && f.z == hangAxes_.z;
    const Vector3* to = hangs ? HangAt(f) : nullptr;
    float fastest2 = 0, far2 = 0;
    lo_ = hi_ = pos_[0];
    for (size_t i = 0; i < pos_.size(); ++i) {
        const Vector3& p = pos_[i];
        fastest2 = std::max(fastest2, (p - prev_[i]).sqrMagnitude());
        if (to) far2 = std::max(far2, (p - to[i]).sqrMagnitude());
        lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
        hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
    }
    fastest_ = std::sqrt(fastest2);
    nearHang_ = to && far2 < kSettleReach * kSettleReach && fastest_ < kSettleSpeed * dt;
    constexpr int kQuietSubsteps = 5;
    if (!touched && !moved && fastest_ < sleepSpeed * dt) {
        if (++quiet_ >= kQuietSubsteps) {
            resting_ = true;
            prev_ = pos_;
            // The shape it hangs in, for settling there next time.
            hang_.resize(pos_.size());
            for (size_t i = 0; i < pos_.size(); ++i) hang_[i] = transform().InverseTransformPoint(pos_[i]);
            hangAxes_ = f;
            hangKnown_ = true;
        }
    } else {
        quiet_ = 0;
    }
}

}  // namespace swish
