#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shooting/SubscriberList.h"

namespace swish {

class GameObject;
class NetColliderTable;

// The balls a game controller lays out on the tray: made from the
// catalogue's ball templates at the tray's slots, listed in the given
// balls, announced to the add-ball subscribers and registered in the
// net-collider table so that every net of the machine feels them.
class BallRack {
public:
    BallRack(std::vector<Ref<GameObject>>& balls, SubscriberList<int64_t, GameObject*>& onAddBall,
             NetColliderTable& netColliders, const Ref<GameObject>& machine)
        : balls_(balls), onAddBall_(onAddBall), netColliders_(netColliders), machine_(machine) {}

    // World position of tray slot idx: a 3-2-1 pyramid at y 3; slots above
    // 5 share slot 5's place.
    static Vector3 SlotPosition(int idx);

    GameObject* CreateBall(int ballId, int idx);
    void ClearBalls();

private:
    void RegisterNetCollider(GameObject* ball);

    std::vector<Ref<GameObject>>& balls_;
    SubscriberList<int64_t, GameObject*>& onAddBall_;
    NetColliderTable& netColliders_;
    const Ref<GameObject>& machine_;
};

}  // namespace swish
