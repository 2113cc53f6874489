#include "content/SpecialShooterRig.h"

#include "content/ContentKit.h"
#include "content/MachineTemplates.h"
#include "content/ShootingSceneBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"

namespace swish {

namespace {
using MT = MachineTemplates;

// The machine may slide this far from its place: the lob's apex stays under
// the roof and over the top bar, so it rises little.
const Vector2 kWindowMin{-1.5f, 0.0f}, kWindowMax{1.5f, 0.25f};
// Every target lies in the first ring's reach.
const Vector2 kTargetMin{-1.3f, MT::kRingY}, kTargetMax{1.3f, MT::kRingY + 0.25f};

GameObject* MakeGrabTarget(GameObject* parent) {
    GameObject* o = GameObject::Create(SpecialShooterRig::kGrabTarget, parent);
    o->layer = SpecialShooterRig::kGrabLayer;
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = SpecialShooterRig::kGrabRadius;
    c->isTrigger = true;
    return o;
}

// A ghost of the ring where the lob comes down.
GameObject* MakeTargetMark(GameObject* parent) {
    GameObject* o = GameObject::Create(SpecialShooterRig::kTargetMark, parent);
    auto* look = o->AddComponent<MeshRenderer>();
    look->primitive = MeshRenderer::Primitive::Torus;
    look->torusRadius = MT::kRingRadius;
    look->torusTube = 0.07f;
    // Warm white, half seen through: a hint, not a second ring.
    auto m = Material::Create("reverse_mark", {1, 0.95f, 0.6f, 0.7f});
    m->blend = Material::Blend::Transparent;
    look->SetSharedMaterial(m);
    return o;
}
}  // namespace

void SpecialShooterRig::RegisterTemplates() {
    Templates::Register(kGrabTarget, MakeGrabTarget);
    Templates::Register(kTargetMark, MakeTargetMark);
}

SpecialShooterRig::Made SpecialShooterRig::Build(ShootingScene&) {
    RegisterTemplates();
    Made made;
    GameObject* d = GameObject::Create("Dunker");
    made.dunker = d->AddComponent<Dunker>();
    made.dunker->grabTargetTemplate = kGrabTarget;
    made.dunker->startAnchor = MT::kDunkStart;
    made.dunker->newBallPosition = MT::DunkStart(0);

    GameObject* r = GameObject::Create("ReverseShooter");
    made.reverse = r->AddComponent<ReverseShooter>();
    made.reverse->startAnchor = MT::kReverseStart;
    made.reverse->newBallPosition = MT::ReverseStart();
    made.reverse->windowMin = kWindowMin;
    made.reverse->windowMax = kWindowMax;
    made.reverse->targetMin = kTargetMin;
    made.reverse->targetMax = kTargetMax;
    made.reverse->targetZ = MT::kRingZ;
    GameObject* mark = Templates::Instantiate(kTargetMark, r);
    mark->SetActive(false);
    made.reverse->targetMark = mark;
    return made;
}

}  // namespace swish
