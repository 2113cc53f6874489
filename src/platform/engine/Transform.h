#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent; world
// values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    // Bumped on every change of this transform or an ancestor's; physics
    // uses it to move colliders that code has moved.
    uint64_t version() const;
    // The same, given the parent's version (this must have a parent): lets
    // a walk over many siblings hash their parent chain once.
    uint64_t versionUnder(uint64_t parentVersion) const { return Hash(&parentVersion); }

private:
    uint64_t Hash(const uint64_t* parentVersion) const;
    GameObject* owner_;
};

}  // namespace swish
