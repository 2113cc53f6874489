/*
 * Wraps the repeated steps of making an object: create it, place it, then add a collider, a
 * renderer or both. Box and TriggerBox build on Empty, and Box uses Look for its visible part.
 */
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

// Adds a renderer to an existing object, with a material named after that object, so the name
// should be set beforehand. The primitive arrives as an int, which callers cast from
// MeshRenderer::Primitive.
MeshRenderer* ContentKit::Look(GameObject* o, int primitive, Vector3 size, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = static_cast<MeshRenderer::Primitive>(primitive);
    r->size = size;
    r->SetSharedMaterial(Material::Create(o->name, color));
    return r;
}

GameObject* ContentKit::Box(GameObject* parent, const BoxDef& def) {
    GameObject* o = Empty(def.name, parent, def.pos);
    o->tag = def.tag;
    o->transform.localRotation = Quaternion::Euler(def.eulerDegrees);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = def.size;
    // Without a look the collider is still there, so the box stays solid.
    if (def.draw) Look(o, static_cast<int>(MeshRenderer::Primitive::Box), def.size, def.color);
    return o;
}

// Reaches the colliders present at the time of the call, so add them first. Minimum matters:
// against a ball's friction of 0.6 it gives 0, where an average would leave 0.3.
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
