#include "platform/engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"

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
    for (int r = 0; r < R; ++r) {
        int shift = r % 2;
        for (int s = 0; s < S; ++s) {
            if (r > 0) links_.push_back({idx(r, s), idx(r, s + 1), 0});
            if (r + 1 < R) {
                links_.push_back({idx(r, s), idx(r + 1, s + shift), 0});
                links_.push_back({idx(r, s), idx(r + 1, s + shift - 1), 0});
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
    for (Link& l : links_) l.length2 = (pos_[l.a] - pos_[l.b]).sqrMagnitude();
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

void Cloth::Simulate(float dt) {
    if (pos_.size() != rest_.size() || rest_.empty()) ResetToRest();
    const Transform& t = transform();
    // Spheres near enough to push the net this substep (bounding sphere of
    // the rest shape): world centre and radius.
    Vector3 centre = t.TransformPoint({0, -length * 0.5f, 0});
    Vector3 sc = t.lossyScale();
    float reach = (std::max(topRadius, bottomRadius) + length) *
                  std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
    near_.clear();
    for (const auto& pair : sphereColliders) {
        SphereCollider* col = pair.first.get();
        if (!col || !col->isActiveAndEnabled()) continue;
        float r = col->worldRadius() + colliderMargin;
        Vector3 c = col->worldCenter();
        if (Vector3::Distance(c, centre) < reach + r) near_.push_back({c.x, c.y, c.z, r});
    }

    const Vector3 up = t.up();
    const Vector3 ringCentre = t.position();
    // Pinned row follows the ring.
    const size_t S = static_cast<size_t>(builtSegments_);
    for (size_t i = 0; i < S && i < pos_.size(); ++i) {
        pos_[i] = t.TransformPoint(rest_[i]);
        prev_[i] = pos_[i];
    }
    // Verlet integration.
    float keep = std::exp(-std::max(0.0f, damping) * dt);
    Vector3 g = Physics::gravity() * (gravityScale * dt * dt);
    for (size_t i = S; i < pos_.size(); ++i) {
        Vector3 p = pos_[i];
        pos_[i] = p + (p - prev_[i]) * keep + g;
        prev_[i] = p;
    }
    float k = std::clamp(stiffness, 0.0f, 1.0f);
    for (int it = 0; it < std::max(1, iterations); ++it) {
        for (const Link& l : links_) {
            Vector3 d = pos_[l.b] - pos_[l.a];
            float len2 = d.sqrMagnitude();
            float wa = invMass_[l.a], wb = invMass_[l.b];
            float w = wa + wb;
            if (w == 0) continue;
            // (len - L) / len without a square root: close to it while the
            // link is near its length, which is all a net ever is.
            float err = (len2 - l.length2) / ((len2 + l.length2) * w);
            Vector3 corr = d * (k * err);
            pos_[l.a] += corr * wa;
            pos_[l.b] -= corr * wb;
        }
        // Balls push the net sideways, away from the net's axis line through
        // the ball: the net widens around a ball passing through it instead
        // of being dragged down and turned inside out.
        for (const Sphere& b : near_) {
            Vector3 c{b.x, b.y, b.z};
            float r2 = b.r * b.r;
            for (size_t i = S; i < pos_.size(); ++i) {
                Vector3 d = pos_[i] - c;
                if (d.sqrMagnitude() >= r2) continue;
                float h = Vector3::Dot(d, up);
                Vector3 radial = d - up * h;
                float rl = radial.magnitude();
                if (rl < 1e-6f) {
                    radial = pos_[i] - ringCentre;
                    radial = radial - up * Vector3::Dot(radial, up);
                    rl = radial.magnitude();
                    if (rl < 1e-6f) continue;
                }
                float want = std::sqrt(std::max(0.0f, r2 - h * h));
                pos_[i] = c + up * h + radial * (want / rl);
            }
        }
    }
}

}  // namespace swish
