#pragma once
#include <deque>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class BSKBall;
class GameObject;

// The thrower figure of the button shooter. Its two clips play one after
// the other: "aim" raises the ball, "fire" throws it; the shooter is told
// at fire's release frame (shootEndEvent) and the figure at its end
// (animOver).
class Player : public Component {
public:
    static constexpr float kAimSeconds = 0.3f;
    static constexpr float kFireSeconds = 0.36f;
    static constexpr float kReleaseAt = 0.2f;  // into "fire"

    Ref<GameObject> ballPoint, hoopPoint;
    Ref<GameObject> arm;  // posed by the clips (optional)
    Vector3 shootForce{};
    bool isShootting = false;
    Ref<BSKBall> currentBall;

    void Start() override;
    void Update() override;

    // Takes the ball into the hand and queues "aim" then "fire".
    void TakeBall(BSKBall* ball);
    void animOver();
    const std::string& playingClip() const { return clip_; }
    // Speed of every clip.
    float speed = 1;

private:
    std::deque<std::string> queue_;
    std::string clip_;
    float clipTime_ = 0;
    bool released_ = false;
    void Pose();
};

}  // namespace swish
