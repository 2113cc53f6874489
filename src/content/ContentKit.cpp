#include "content/ContentKit.h"

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace swish {

GameObject* ContentKit::Empty(const std::string& name, GameObject* parent, Vector3 localPos) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = localPos;
    return o;
}

MeshRenderer* ContentKit::Look(GameObject* o, int primitive, Vector3 size, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = static_cast<MeshRenderer::Primitive>(primitive);
    r->size = size;
    r->SetSharedMaterial(Material::Create(o->name, color));
    return r;
}

GameObject* ContentKit::Box(const std::string& name, GameObject* parent, Vector3 localPos, Vector3 size, Color color,
                            const std::string& tag, bool draw, Vector3 eulerDegrees) {
    GameObject* o = Empty(name, parent, localPos);
    o->tag = tag;
    o->transform.localRotation = Quaternion::Euler(eulerDegrees);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    if (draw) Look(o, static_cast<int>(MeshRenderer::Primitive::Box), size, color);
    return o;
}

void ContentKit::Slippery(GameObject* o) {
    for (auto* c : o->GetComponents<Collider>()) {
        c->material.dynamicFriction = c->material.staticFriction = 0;
        c->material.frictionCombine = PhysicMaterialCombine::Minimum;
    }
}

GameObject* ContentKit::TriggerBox(const std::string& name, GameObject* parent, Vector3 localPos, Vector3 size,
                                   const std::string& tag) {
    GameObject* o = Empty(name, parent, localPos);
    o->tag = tag;
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = true;
    return o;
}

}  // namespace swish
