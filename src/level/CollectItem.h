#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "scenes/Collectable.h"

namespace swish {

struct BallResultData;

// A level-wide collectable. The game controller places it and sets its
// code and points; a thrown ball passing through marks it (HIT), the
// ball's goal collects it and its miss makes the item forget it.
class CollectItem : public Component, public Collectable {
public:
    enum class CollectItemState { NORMAL = 0, HIT = 1, COLLECTED = 2 };

    int32_t collectId = 0;  // also names its picture "Sprites/collects/" + code
    int32_t score = 1;      // points per scoring ball that touched it

    // When set, only this ball marks the item.
    Ref<GameObject> ownerBall;
    // Balls that passed through and are neither judged a miss nor credited.
    std::vector<Ref<GameObject>> hitBalls;

    bool isAnimated = false;
    bool isRotating = false;
    bool isScaling = false;
    // Unused by any behaviour; kept for the templates' settings.
    bool isFloating = false;
    float floatSpeed = 0;
    float floatRate = 0;

    Vector3 rotationAngle = Vector3::zero();  // degrees per second per axis, times rotationSpeed
    float rotationSpeed = 0;
    Vector3 startScale = Vector3::one();
    Vector3 endScale = Vector3::one();
    float scaleSpeed = 0;  // share of the way to the target per second
    float scaleRate = 1;   // seconds between flips of the pulse
    Vector3 initScale = Vector3::one();
    bool scalingUp = true;
    float scaleTimer = 0;

    bool isInHitBalls(const GameObject* ball) const;
    CollectItemState getItemState() const { return itemState; }
    bool isCollected() const override { return itemState == CollectItemState::COLLECTED; }
    void SetUp(int32_t code, int32_t points) override {
        collectId = code;
        score = points;
    }

    // The ball missed: forget it; with no ball left the item rests again.
    void CollectFail(const GameObject* ball);
    // The ball scored: true once per listed ball (the caller adds `score`
    // then); the item is taken for good and the ball forgotten, so a later
    // goal by the same ball pays nothing.
    bool CollectGoal(const GameObject* ball);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

protected:
    CollectItemState itemState = CollectItemState::NORMAL;

private:
    void BallFail(const BallResultData& result);
    bool Forget(const GameObject* ball);
};

}  // namespace swish
