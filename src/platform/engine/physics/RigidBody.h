#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/PhysicsSettings.h"

class btRigidBody;

namespace swish {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next fixed step
    Acceleration,    // distance / time^2, spread over the next fixed step, mass ignored
    Impulse,         // mass * distance / time, applied at once
    VelocityChange,  // distance / time, applied at once, mass ignored
};

// Axis locks, combinable with |.
enum RigidbodyConstraints : int {
    RigidbodyConstraints_None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// A body moved by the physics world. Its shape is made of the solid
// colliders on its object and on descendants without a body of their own.
// After each fixed step the world writes the body's pose into its Transform;
// a pose set on the Transform by code teleports the body.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSecond) { maxAngularVelocity_ = radPerSecond; }

    // A kinematic body is moved by code only (Transform or MovePosition); the
    // switch keeps the pose, and both ways the body starts from rest.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);

    int constraints() const { return constraints_; }
    void SetConstraints(int c);

    // Continuous collision detection: on by default, swept by the smallest
    // extent of the shape so small fast bodies do not tunnel.
    bool continuousCollision() const { return ccd_; }
    void SetContinuousCollision(bool on);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;  // pose physics has now
    Quaternion rotation() const;

    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);
    // Kinematic: moves there over the next fixed step (pushing what it
    // meets). Dynamic: teleports at the next step.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // A kinematic body never reports sleeping: a held ball is not a stalled
    // throw.
    bool IsSleeping() const;

    // Where the body is drawn this frame. Fixed steps and frames do not line
    // up (about 1.1 steps a frame at the play time scale), so an interpolated
    // body is drawn between the poses before and after its last step, by how
    // far the frame's time has run into the next one: one step behind the
    // physics, but moving evenly. A pose that code set on the Transform since
    // that step (a reset, a placed or held ball) is drawn as it was set, so
    // a teleport never smears. The physics pose is left as it is.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool on) { interpolate_ = on; }
    Vector3 drawnPosition() const;
    Quaternion drawnRotation() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // Physics-internal state (defined in PhysicsInternal.h).
    struct Bullet;
    Bullet& bullet() const { return *bt_; }

private:
    float mass_ = PhysicsSettings::kDefaultMass;
    float drag_ = PhysicsSettings::kDefaultDrag;
    float angularDrag_ = PhysicsSettings::kDefaultAngularDrag;
    bool useGravity_ = true;
    float maxAngularVelocity_ = PhysicsSettings::kMaxAngularVelocity;
    bool kinematic_ = false;
    bool ccd_ = true;
    bool interpolate_ = true;
    int constraints_ = RigidbodyConstraints_None;
    std::unique_ptr<Bullet> bt_;
};

}  // namespace swish
