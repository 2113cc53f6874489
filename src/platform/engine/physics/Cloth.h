#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/Collider.h"

namespace swish {


// One entry of a cloth's collider list. Only `first` pushes the cloth; a
// pair with an empty `first` is a free slot.
struct ClothSphereColliderPair {
    Ref<SphereCollider> first;
    Ref<SphereCollider> second;
    ClothSphereColliderPair() = default;
    explicit ClothSphereColliderPair(SphereCollider* a, SphereCollider* b = nullptr) : first(a), second(b) {}
};

// A basket net: a tube of particles hanging from its ring, simulated with
// position-based (Verlet) dynamics in world space and stepped with physics.
// Its top row is pinned to the object's transform. It collides only with
// the spheres of its collider list, and only one way: balls push the net,
// the net never pushes a ball. Disabled, it stops simulating and shows its
// rest shape; enabled again, it restarts from rest.
//
// A net rests (costs next to nothing) once it has stopped swinging while no
// listed ball is within reach and its ring has not moved; it wakes as soon
// as a ball could reach it by the next substep, or its ring moves. With no
// ball within reach it swings in longer substeps with fewer passes, and
// once slow and near the shape it last hung in it eases back onto it.
class Cloth : public Component {
public:
    // Shape of the net in the object's local frame (units): the top ring is
    // centred on the origin, the tube hangs down along -y.
    float topRadius = 0.5f;
    float bottomRadius = 0.3f;
    float length = 0.6f;
    int rings = 8;      // rows of particles, the pinned top one included
    int segments = 12;  // particles around each row

    float damping = 4.0f;         // decay rate of the particles' speed (1/s)
    // Share of a link's error corrected per pass (0..1) and passes per
    // substep; full stiffness overshoots and keeps a disturbed net trembling.
    float stiffness = 0.7f;
    int iterations = 2;
    float gravityScale = 1.0f;
    float colliderMargin = 0.01f; // extra clearance kept from spheres (units)
    // Below this speed of its fastest knot (units/s) for a few substeps, an
    // untouched net rests. Any faster and a net still creeping back from a
    // ball would stop visibly short of its shape.
    float sleepSpeed = 0.02f;

    std::vector<ClothSphereColliderPair> sphereColliders;
    void SetSphereColliders(std::vector<ClothSphereColliderPair> pairs) { sphereColliders = std::move(pairs); }

    // Particle positions in the object's local frame (as Unity's Cloth) and
    // in world space; triangle indices into them (three per triangle).
    std::vector<Vector3> vertices() const;
    std::vector<Vector3> worldVertices() const;
    const std::vector<uint32_t>& triangles() const { return tris_; }
    // Rest shape in the local frame, same order as vertices().
    const std::vector<Vector3>& restVertices() const { return rest_; }

    // Back to the rest shape at the object's current pose.
    void ResetToRest();
    // One substep of dt seconds (the world calls this; tests may too).
    // sameStep: another substep of the world's fixed step, between which no
    // code runs, so the transform is where it was.
    void Simulate(float dt, bool sameStep = false);
    bool resting() const { return resting_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void Weigh(float k);
    void Bound();
    // World image of the local frame: origin and the three scaled axes.
    struct Frame {
        Vector3 o, x, y, z;
        Vector3 Apply(Vector3 v) const { return o + x * v.x + y * v.y + z * v.z; }
        bool operator==(const Frame& f) const { return o == f.o && x == f.x && y == f.y && z == f.z; }
    };
    Frame WorldFrame() const;
    // Eases a net found near its hanging shape the rest of the way (and
    // rests it there); false, and nothing done, otherwise.
    bool Settle(const Frame& f, float dt);
    const Vector3* HangAt(const Frame& f);  // the hanging shape in frame f
    std::vector<Vector3> rest_;
    std::vector<Vector3> pos_;
    std::vector<Vector3> prev_;
    std::vector<float> invMass_;
    // Squared rest length (units^2), 1 / (2 length2), and each end's share
    // of the correction (stiffness and inverse masses folded in).
    struct Link { uint32_t a, b; float length2; float half; float wa, wb; };
    struct Sphere { float x, y, z, r; };  // world centre and radius
    std::vector<Sphere> near_;
    std::vector<Link> links_;
    std::vector<uint32_t> tris_;
    int builtRings_ = 0, builtSegments_ = 0;
    float weighedStiffness_ = -1;
    bool resting_ = false;
    int quiet_ = 0;       // substeps in a row below sleepSpeed, untouched
    Frame frame_{};       // pose the last substep ran at
    Frame current_{};     // pose of the transform of version frameVersion_
    uint64_t frameVersion_ = 0;
    bool frameKnown_ = false;
    float fastest_ = 0;   // fastest knot's move in the last substep (units)
    Vector3 lo_, hi_;     // the knots' bounds after it
    // Shape it last came to rest in (local frame), while the frame's axes
    // are still those it hung under.
    std::vector<Vector3> hang_;
    Frame hangAxes_{};
    std::vector<Vector3> hangWorld_;  // hang_ in frame hangFrame_
    Frame hangFrame_{};
    bool hangKnown_ = false;
    bool nearHang_ = false;  // found so after the last substep
    float owed_ = 0;    // time a skipped substep left to the next one (s)
    float lastDt_ = 0;  // length of the last substep run (s), 0 from still
};

}  // namespace swish
