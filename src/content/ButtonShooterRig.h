#pragma once
#include "platform/engine/Math.h"

namespace swish {

class BSKShooter;
class GameObject;
class Player;
struct ShootingScene;

// The press-and-hold shooter in a ball scene: the thrower's hand over the
// tray, its hoop point at the ring, and the shoot button. The scene's flick
// input is switched off: one way of shooting at a time.
class ButtonShooterRig {
public:
    // Over the tray and clear of its balls, in the middle of the view.
    static constexpr Vector3 kHand{0, 2.75f, 3.0f};
    // Impulse per unit of power (2 to 2.8 over a 0.36 s hold): the hold
    // decides the length of the throw.
    static constexpr Vector3 kThrowForce{0, 3.2f, 1.5f};

    struct Rig {
        BSKShooter* shooter = nullptr;
        Player* player = nullptr;
        GameObject* button = nullptr;
    };
    static Rig Build(ShootingScene& s);
};

}  // namespace swish
