#include "platform/engine/Transform.h"

#include <cstring>

#include "platform/engine/GameObject.h"

namespace swish {

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = localRotation.Inverse() * (inParent - localPosition);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, localScale.x), div(v.y, localScale.y), div(v.z, localScale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

uint64_t Transform::version() const {
    Transform* p = parent();
    if (!p) return Hash(nullptr);
    uint64_t pv = p->version();
    return Hash(&pv);
}

uint64_t Transform::Hash(const uint64_t* parentVersion) const {
    // The fields are public, so changes cannot be counted as they happen;
    // a hash of the local pose, the reparent count and the parent's version
    // changes whenever the world pose can have changed.
    float f[10] = {localPosition.x, localPosition.y, localPosition.z, localRotation.x, localRotation.y,
                   localRotation.z, localRotation.w, localScale.x,    localScale.y,    localScale.z};
    uint64_t words[5];
    std::memcpy(words, f, sizeof words);
    // Two fields a word, each step one to one in the word: physics hashes
    // every collider's chain every step.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 32;
    };
    for (uint64_t w : words) mix(w);
    if (owner_) mix(owner_->transformVersion_);
    if (parentVersion) mix(*parentVersion);
    return h;
}

}  // namespace swish
