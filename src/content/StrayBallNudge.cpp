#include "content/StrayBallNudge.h"

#include <algorithm>
#include <cmath>

#include "content/ShootingTray.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "scenes/GameController.h"

namespace swish {

bool StrayBallNudge::OnTray(Vector3 p) {
    using T = ShootingTray;
    // Inside the side walls (a ball on a wall's top has its centre over the
    // wall), from the back wall to the top of the front rise, and no higher
    // than a ball lying on the slope under the laying-out slots.
    return std::fabs(p.x) < T::kHalfWidth - 0.05f && p.z > T::kNearZ && p.z < T::kRiseZ + 0.1f &&
           p.y < T::kNearY + 0.6f;
}

void StrayBallNudge::FixedUpdate() {
    auto* gc = GameController::instance.get();
    if (!gc) return;
    float dt = Time::fixedDeltaTime();
    std::vector<Still> next;
    for (auto& ref : gc->balls) {
        GameObject* b = ref.get();
        if (!b || !b->activeInHierarchy()) continue;
        auto* rb = b->GetComponent<RigidBody>();
        if (!rb || rb->isKinematic()) continue;
        Vector3 p = b->transform.position();
        if (OnTray(p) || rb->velocity().magnitude() >= stillSpeed) continue;
        auto it = std::find_if(still_.begin(), still_.end(), [&](const Still& s) { return s.ball == b; });
        float seconds = (it == still_.end() ? 0 : it->seconds) + dt;
        if (seconds < restSeconds) {
            next.push_back({ref, seconds});
            continue;
        }
        // Towards the middle of the tray's row, along the ground, and a
        // little up: off the ledge it lies on, down the return path.
        Vector3 to{-p.x, 0, ShootingTray::kFoldZ - p.z};
        float len = to.magnitude();
        Vector3 push = len > 0.01f ? to * (pushSpeed / len) : Vector3{0, 0, -pushSpeed};
        rb->WakeUp();
        rb->SetVelocity(push + Vector3{0, liftSpeed, 0});
    }
    still_ = std::move(next);
}

}  // namespace swish
