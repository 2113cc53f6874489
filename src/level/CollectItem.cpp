/*
 * Tracks which balls have touched a collectable and animates it to match. A trigger contact lists
 * the ball and starts the pulse; a goal or a miss later takes the ball off the list and decides
 * whether the item is collected or returns to rest. Misses arrive through the static
 * BSKBall::OnFail event, while goals are reported by a direct call to CollectGoal.
 */
#include "level/CollectItem.h"

#include <algorithm>

#include "menus/SoundController.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "shooting/BSKBall.h"

namespace swish {

// OnFail is static and lives longer than the item, so OnDestroy has to remove exactly this
// subscription.
void CollectItem::Awake() { BSKBall::OnFail.Add(this, &CollectItem::BallFail); }

void CollectItem::OnDestroy() { BSKBall::OnFail.Remove(this, &CollectItem::BallFail); }

// Keeps the resting size, which the pulse overwrites and a goal or miss restores.
void CollectItem::Start() { initScale = transform().localScale; }

void CollectItem::Update() {
    if (!isAnimated) return;
    float dt = Time::deltaTime();
    if (isRotating) transform().Rotate(rotationAngle * (rotationSpeed * dt));
    if (isScaling) {
        scaleTimer += dt;
        Vector3 target = scalingUp ? endScale : startScale;
        // Each frame covers a share of the remaining distance, so the motion eases out: speed 5 at
        // 0.02 s moves 10 percent of the way. The clamp stops a long frame from overshooting the
        // target.
        float t = std::clamp(scaleSpeed * dt, 0.0f, 1.0f);
        Vector3& s = transform().localScale;
        s = s + (target - s) * t;
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0;
            scalingUp = !scalingUp;
        }
    }
}

bool CollectItem::isInHitBalls(const GameObject* ball) const {
    if (!ball) return false;
    return std::any_of(hitBalls.begin(), hitBalls.end(), [ball](const Ref<GameObject>& b) { return b.get() == ball; });
}

void CollectItem::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    auto* ball = o->GetComponent<BSKBall>();
    if (!ball) return;
    if (ownerBall && ownerBall.get() != o) return;
    // Taken for good: later balls pass through without marking it.
    if (itemState == CollectItemState::COLLECTED) return;
    // Listing a ball twice would let it pay twice, and a ball already judged a miss would never be
    // taken off the list again.
    if (isInHitBalls(o) || ball->failed) return;
    hitBalls.push_back(o);
    isRotating = false;
    itemState = CollectItemState::HIT;
    isScaling = true;
    if (auto& sc = SoundController::instance) sc->PlayOneShot(sc->star, 1);
}

bool CollectItem::Forget(const GameObject* ball) {
    // The result tells the callers whether the ball was listed, which is what makes a second goal
    // or miss by the same ball have no effect.
    auto it = std::find_if(hitBalls.begin(), hitBalls.end(), [ball](const Ref<GameObject>& b) { return b.get() == ball; });
    if (it == hitBalls.end()) return false;
    hitBalls.erase(it);
    // Balls destroyed in flight leave dead entries; they can no longer score.
    std::erase_if(hitBalls, [](const Ref<GameObject>& b) { return !b; });
    return true;
}

void CollectItem::CollectFail(const GameObject* ball) {
    if (!ball || !Forget(ball)) return;
    // With other balls still listed the item stays HIT, because one of them may yet score.
    if (!hitBalls.empty() || itemState == CollectItemState::COLLECTED) return;
    itemState = CollectItemState::NORMAL;
    isRotating = true;
    isScaling = false;
    transform().localScale = initScale;
}

bool CollectItem::CollectGoal(const GameObject* ball) {
    if (!ball || !Forget(ball)) return false;
    if (itemState != CollectItemState::COLLECTED) {
        itemState = CollectItemState::COLLECTED;
        isRotating = false;
        isScaling = false;
        transform().localScale = initScale;
        // The look goes; the trigger stays so that other listed balls still pay.
        for (auto& child : gameObject()->children()) child->SetActive(false);
    }
    return true;
}

void CollectItem::BallFail(const BallResultData& result) { CollectFail(result.ball.get()); }

}  // namespace swish
