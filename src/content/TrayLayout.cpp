/*
 * Moves each ball GameController announces to the first free rest spot of the tray. Start
 * subscribes if a controller exists, and OnDestroy undoes it while one is still there.
 */
#include "content/TrayLayout.h"

#include "content/ShootingTray.h"
#include "platform/engine/GameObject.h"
#include "scenes/GameController.h"

namespace swish {

void TrayLayout::Start() {
    if (auto* gc = GameController::instance.get()) {
        gc->_OnAddBall.Add(this, &TrayLayout::BallAdded);
        subscribed_ = true;
    }
}

void TrayLayout::OnDestroy() {
    if (!subscribed_) return;
    if (auto* gc = GameController::instance.get()) gc->_OnAddBall.Remove(this, &TrayLayout::BallAdded);
    subscribed_ = false;
}

// If every spot is taken, the ball stays where it was.
void TrayLayout::BallAdded(int64_t, GameObject* ball) {
    auto* gc = GameController::instance.get();
    if (!gc || !ball) return;
    for (int i = 0; i < ShootingTray::kRestSpots; ++i) {
        Vector3 spot = ShootingTray::RestSpot(i);
        bool taken = false;
        for (auto& ref : gc->balls) {
            GameObject* other = ref.get();
            // The new ball must not block a spot itself, and inactive balls occupy none.
            if (!other || other == ball || !other->activeInHierarchy()) continue;
            if ((other->transform.position() - spot).magnitude() < 0.4f) taken = true;
        }
        if (taken) continue;
        ball->transform.SetPosition(spot);
        return;
    }
}

}  // namespace swish
