#include "content/CollectTemplates.h"

#include <string>

#include "content/ContentKit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace swish {

namespace {
// Designer numbers: world units, colours of the three kinds.
constexpr float kTriggerRadius = 0.35f;
constexpr float kLookSize = 0.45f;

Color ColorOf(int code) {
    switch (code) {
        case 51: return {1.0f, 0.80f, 0.15f};   // star
        case 106: return {0.25f, 0.85f, 1.0f};  // gem
        case 107: return {1.0f, 0.35f, 0.55f};  // heart
        default: return {0.9f, 0.9f, 0.9f};
    }
}

GameObject* MakeCollect(int code, GameObject* parent) {
    GameObject* o = ContentKit::Empty("collect_" + std::to_string(code), parent);
    o->layer = 2;  // spawned objects ignore raycasts: the flick never picks them
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->radius = kTriggerRadius;
    trigger->isTrigger = true;
    GameObject* look = ContentKit::Empty("look", o);
    auto* r = ContentKit::Look(look, static_cast<int>(MeshRenderer::Primitive::Torus), Vector3::one() * kLookSize,
                               ColorOf(code));
    r->torusRadius = kLookSize * 0.5f;
    r->torusTube = kLookSize * 0.12f;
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
