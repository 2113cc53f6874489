/*
 * Gives the template registry one builder per ball id. A builder runs with the parent it is handed
 * and returns a finished ball: collider, body, sound source, BSKBall and look. The id decides the
 * name, the tint and the texture path, while size and physics come from the shared constants in
 * BallTemplates.
 */
#include "content/BallTemplates.h"

#include "content/ContentKit.h"
#include "foundation/Const.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "shooting/BSKBall.h"

namespace swish {

namespace {
// One tint per ball id, over the ball's own texture.
Color Tint(int id) {
    static const Color palette[] = {
        {0.95f, 0.45f, 0.12f}, {0.90f, 0.20f, 0.20f}, {0.20f, 0.55f, 0.95f}, {0.25f, 0.80f, 0.35f},
        {0.95f, 0.80f, 0.15f}, {0.65f, 0.30f, 0.85f}, {0.95f, 0.50f, 0.70f}, {0.15f, 0.80f, 0.80f},
        {0.55f, 0.35f, 0.20f}, {0.85f, 0.85f, 0.85f}, {0.30f, 0.30f, 0.35f}, {1.00f, 0.60f, 0.30f},
        {0.45f, 0.75f, 0.15f}, {0.10f, 0.35f, 0.70f}, {0.80f, 0.10f, 0.45f}, {0.95f, 0.95f, 0.40f},
        {0.40f, 0.90f, 0.65f}, {0.70f, 0.55f, 0.95f}, {0.95f, 0.35f, 0.35f}, {0.85f, 0.65f, 0.10f},
    };
    // Ids count from 1: id 1 takes entry 0 and id 20 entry 19, and 21 would start over at the
    // first tint. An id below 1 must not get here, as 0 would give index -1.
    return palette[(id - 1) % 20];
}

GameObject* MakeBall(int id, GameObject* parent) {
    GameObject* o = GameObject::Create(BallTemplates::Name(id), parent);
    o->tag = "Basketball";
    o->layer = Const::LAYER_MASK_BALL;
    auto* sc = o->AddComponent<SphereCollider>();
    sc->radius = BallTemplates::kRadius;
    sc->material.name = "ball";
    sc->material.bounciness = BallTemplates::kBounciness;
    sc->material.dynamicFriction = sc->material.staticFriction = BallTemplates::kFriction;
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetMass(BallTemplates::kMass);
    rb->SetDrag(BallTemplates::kDrag);
    o->AddComponent<AudioSource>();
    o->AddComponent<BSKBall>();
    // The look takes a diameter, the collider a radius: 2 * 0.1 = 0.2 makes the two match.
    auto* look = ContentKit::Look(o, static_cast<int>(MeshRenderer::Primitive::Sphere),
                                  Vector3::one() * (2 * BallTemplates::kRadius), Tint(id));
    look->material().texture = "Sprites/ball/tex_" + std::to_string(id);
    return o;
}
}  // namespace

void BallTemplates::RegisterAll() {
    for (int id = 1; id <= kCount; ++id)
        Templates::Register(Name(id), [id](GameObject* parent) { return MakeBall(id, parent); });
}

}  // namespace swish
