#include "content/CollectTemplates.h"

#include <string>

#include "content/ContentKit.h"
#include "level/CollectItem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace swish {

namespace {
// Designer numbers: world units, colours of the three kinds.
constexpr float kTriggerRadius = 0.35f;
constexpr float kLookSize = 0.45f;

// How each kind moves: spin axis and rate, pulse size and beat.
struct Motion {
    Vector3 axis;
    float spin;   // degrees per second along the axis
    float pulse;  // scale at the top of the beat
    float beat;   // seconds per half beat
};

Motion MotionOf(int code) {
    switch (code) {
        case 51: return {{0, 1, 0}, 120.0f, 1.25f, 0.30f};      // star: coin spin, quick pulse
        case 106: return {{0.3f, 1, 0.2f}, 140.0f, 1.15f, 0.45f};  // gem: tumbling sparkle
        case 107: return {{0, 1, 0}, 60.0f, 1.35f, 0.25f};      // heart: slow turn, heartbeat
        default: return {{0, 1, 0}, 90.0f, 1.2f, 0.4f};
    }
}

Color ColorOf(int code) {
    switch (code) {
        case 51: return {1.0f, 0.80f, 0.15f};   // star
        case 106: return {0.25f, 0.85f, 1.0f};  // gem
        case 107: return {1.0f, 0.35f, 0.55f};  // heart
        default: return {0.9f, 0.9f, 0.9f};
    }
}

GameObject* Part(const char* name, GameObject* parent, MeshRenderer::Primitive shape, Vector3 size, Color color,
                 Vector3 at = Vector3::zero(), Vector3 euler = Vector3::zero()) {
    GameObject* g = ContentKit::Empty(name, parent);
    g->transform.localPosition = at;
    g->transform.localRotation = Quaternion::Euler(euler);
    ContentKit::Look(g, static_cast<int>(shape), size, color);
    return g;
}

// Every kind reads at a glance: a gold ring with a core, a cyan diamond, a
// pink heart of two lobes over a turned square.
void MakeLook(int code, GameObject* o) {
    using P = MeshRenderer::Primitive;
    Color c = ColorOf(code);
    GameObject* look = ContentKit::Empty("look", o);
    switch (code) {
        case 106:
            Part("diamond", look, P::Box, Vector3::one() * (kLookSize * 0.6f), c, Vector3::zero(), {45, 0, 45});
            break;
        case 107: {
            float r = kLookSize * 0.5f;
            Part("lobeL", look, P::Sphere, Vector3::one() * r, c, {-r * 0.38f, r * 0.25f, 0});
            Part("lobeR", look, P::Sphere, Vector3::one() * r, c, {r * 0.38f, r * 0.25f, 0});
            Part("tip", look, P::Box, Vector3::one() * (r * 0.72f), c, {0, -r * 0.18f, 0}, {0, 0, 45});
            break;
        }
        default: {
            // The ring stands up facing the thrower; the spin turns it like a coin.
            GameObject* ring = Part("ring", look, P::Torus, Vector3::one() * kLookSize, c, Vector3::zero(), {90, 0, 0});
            auto* r = ring->GetComponent<MeshRenderer>();
            r->torusRadius = kLookSize * 0.5f;
            r->torusTube = kLookSize * 0.12f;
            Part("core", look, P::Sphere, Vector3::one() * (kLookSize * 0.35f), {1.0f, 0.95f, 0.7f});
            break;
        }
    }
}

GameObject* MakeCollect(int code, GameObject* parent) {
    GameObject* o = ContentKit::Empty("collect_" + std::to_string(code), parent);
    o->layer = 2;  // spawned objects ignore raycasts: the flick never picks them
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->radius = kTriggerRadius;
    trigger->isTrigger = true;
    MakeLook(code, o);
    Motion m = MotionOf(code);
    auto* item = o->AddComponent<CollectItem>();
    item->collectId = code;
    item->isAnimated = true;
    item->isRotating = true;
    item->isScaling = false;  // a touch starts the pulse
    item->rotationAngle = m.axis;
    item->rotationSpeed = m.spin;
    item->startScale = Vector3::one();
    item->endScale = Vector3::one() * m.pulse;
    item->scaleSpeed = 8.0f;
    item->scaleRate = m.beat;
    return o;
}
}  // namespace

const std::vector<int>& CollectTemplates::Codes() {
    static const std::vector<int> codes{51, 106, 107};
    return codes;
}

void CollectTemplates::RegisterAll() {
    for (int code : Codes())
        Templates::Register("collect_" + std::to_string(code),
                            [code](GameObject* parent) { return MakeCollect(code, parent); });
}

}  // namespace swish
