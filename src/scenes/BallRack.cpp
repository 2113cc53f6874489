/*
 * Makes, places and removes the tray's balls in a list owned by the caller. A new ball is placed,
 * listed, announced to the subscribers and then offered to the net-collider table; when the table
 * takes it, the table is applied again to the net cloths of the machine.
 */
#include "scenes/BallRack.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "foundation/Const.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "shooting/BSKShooter.h"
#include "shooting/BasketMachine.h"
#include "shooting/MachineBasket.h"
#include "shooting/NetColliderTable.h"

namespace swish {

namespace {
// The basket's own net reference comes first; without a cloth there, a descendant named "net" is
// tried. Null means no cloth was found either way.
Cloth* NetClothOf(GameObject* basket) {
    if (!basket) return nullptr;
    if (auto* mb = basket->GetComponent<MachineBasket>(); mb && mb->net)
        if (auto* c = mb->net->GetComponent<Cloth>()) return c;
    GameObject* net = basket->FindInDescendants("net");
    return net ? net->GetComponent<Cloth>() : nullptr;
}
}  // namespace

Vector3 BallRack::SlotPosition(int idx) {
    // Slots 0 to 2 lie at x -0.6, 0 and 0.6; slots 3 and 4 lie at x -0.3 and 0.3 in the next row.
    if (idx <= 2) return {0.6f * static_cast<float>(idx) - 0.6f, 3, 0};
    if (idx <= 4) return {0.6f * static_cast<float>(idx - 3) - 0.3f, 3, 0.6f};
    return {0, 3, 1.2f};
}

GameObject* BallRack::CreateBall(int ballId, int idx) {
    std::string templ = BSKGameConfig::GetBallTemplateById(ballId);
    GameObject* ball = BSKShooter::createBall(templ);
    // A template that yields no ball leaves the list untouched and tells no subscriber.
    if (!ball) return nullptr;
    ball->SetParent(nullptr);
    ball->transform.SetPosition(SlotPosition(idx));
    ball->layer = Const::LAYER_MASK_BALL;
    ball->transform.SetRotation(BSKShooter::GetRandomRot());
    balls_.push_back(ball);
    onAddBall_.Invoke(0, ball);
    RegisterNetCollider(ball);
    return ball;
}

void BallRack::RegisterNetCollider(GameObject* ball) {
    auto* sc = ball->GetComponent<SphereCollider>();
    // The nets are updated only when the table has taken a new collider.
    if (!sc || !netColliders_.Register(sc)) return;
    if (auto* m = machine_ ? machine_->GetComponent<BasketMachine>() : nullptr)
        for (auto& b : m->Baskets())
            if (Cloth* c = NetClothOf(b.get())) netColliders_.ApplyTo(c);
}

void BallRack::ClearBalls() {
    // Out of the physics world at once: new balls may be laid on the same
    // slots before the destruction at the end of the frame.
    for (auto& b : balls_)
        if (b) {
            b->SetActive(false);
            Destroy(b.get());
        }
    balls_.clear();
}

}  // namespace swish
