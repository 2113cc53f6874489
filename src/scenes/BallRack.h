#pragma once
#include "platform/engine/Math.h"

namespace swish {

class GameController;
class GameObject;

// The balls a game controller lays out on the tray: made from the
// catalogue's ball templates at the tray's slots, listed in the
// controller's balls, announced to its add-ball subscribers and registered
// in its net-collider table so that every net of the machine feels them.
class BallRack {
public:
    explicit BallRack(GameController& owner) : owner_(owner) {}

    // World position of tray slot idx: a 3-2-1 pyramid at y 3; slots above
    // 5 share slot 5's place.
    static Vector3 SlotPosition(int idx);

    GameObject* CreateBall(int ballId, int idx);
    void ClearBalls();

private:
    void RegisterNetCollider(GameObject* ball);

    GameController& owner_;
};

}  // namespace swish
