#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Cloth;

// What the game controller needs of the shooters aimed at one basket of the
// machine (the dunker and the reverse shooter derive from this): it hands
// them the first basket and its net on every machine change and asks them
// for the ball in hand.
class RingShooter : public Component {
public:
    Ref<GameObject> ring;
    Ref<Cloth> net;
    Ref<GameObject> currentBall;
    // Slow motion near the catch; time-limited levels switch it off.
    bool enableSlomo = true;
};

}  // namespace swish
