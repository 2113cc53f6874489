#pragma once
#include "platform/engine/InterfaceRef.h"
#include "shooting/SubscriberList.h"

namespace swish {

class BasketMachine;
class GameObject;
class RingShooter;

// What the shooters, the ball and the camera ask of the play running above
// them: whether input may act, whether a throw may start, the machine thrown
// at (and when it is replaced), and the throws they make. The play's
// controller implements it and publishes itself in `instance`.
class ShootingPlay {
public:
    // Empty while no play runs (or once its controller is gone).
    static InterfaceRef<ShootingPlay> instance;

    virtual ~ShootingPlay() = default;

    // The input gate: a shooter acts only while the play's status is normal.
    virtual bool AcceptsInput() const = 0;
    virtual bool IsPlaying() const = 0;
    // The mode's limit is used up while balls are still in the air: no new
    // throw starts, those in flight are judged.
    virtual bool LimitUsedUp() const = 0;

    virtual GameObject* MachineObject() const = 0;
    virtual BasketMachine* Machine() const = 0;
    virtual RingShooter* Dunker() const = 0;
    // Called after the machine was replaced.
    virtual SubscriberList<>& MachineReplaced() = 0;

    // A shooter threw a ball.
    virtual void ShootOnce() = 0;
};

}  // namespace swish
