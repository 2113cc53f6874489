#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "minigames/MiniGamePlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class RigidBody;
class Text;

// The pinball table: a ball launched up the right lane falls back down the
// tilted table, off round bumpers, towards two flippers; through the
// basket at the top it scores big. A play has kBalls balls and at most
// kPlaySeconds of play; a ball lost between the flippers brings the next.
// The table stands in the view's plane; its tilt is the gravity along it.
class PinballGame : public Component {
public:
    static constexpr int kBalls = 3;
    static constexpr float kPlaySeconds = 75;
    static constexpr int32_t kBumperPoints = 10;
    static constexpr int32_t kBasketPoints = 100;
    static constexpr float kRestAngle = -28;    // degrees about the view axis, left flipper (right mirrors)
    static constexpr float kUpAngle = 32;
    static constexpr float kFlipSpeed = 1800;   // degrees per second
    static constexpr float kTiltGravity = 6.0f; // units/s^2 along the table

    struct Flipper {
        Ref<GameObject> body;  // kinematic; its origin is the pivot, it points along +x (left) or -x (right)
        float length = 1.9f;
        bool up = false;
        float angle = kRestAngle;  // of the left flipper's frame
    };
    struct Bumper {
        Vector3 center;
        float radius = 0.55f;
        float cooldown = 0;
        Ref<GameObject> look;
    };

    Flipper leftFlipper, rightFlipper;
    std::vector<Bumper> bumpers;
    Vector3 basket{0, 5.3f, 0};
    float basketHalfWidth = 0.62f;
    float drainY = -8.0f;
    Vector3 launchPoint{4.15f, -6.3f, 0};
    float laneX = 3.6f;    // right of this is the launch lane
    float laneTop = 3.4f;  // where the lane opens onto the table
    float launchSpeed = 19.0f;
    std::function<GameObject*(Vector3)> makeBall;
    Ref<Text> scoreText, ballsText, timeText;

    std::function<void(int32_t points, Vector3 where)> onPoints;
    std::function<void(const MiniGamePlay::Result&)> onFinished;

    void BeginPlay();
    void SetFlipper(bool left, bool up);
    // Sends a ball waiting in the lane up the table; false when none waits.
    bool Launch();
    bool playing() const { return playing_; }
    bool ballWaiting() const { return waiting_; }
    int ballsLeft() const { return ballsLeft_; }
    int32_t score() const { return score_; }
    int basketGoals() const { return goals_; }
    float timeLeft() const { return timeLeft_; }
    RigidBody* ball() const;
    // The flipper's current angle in degrees (left frame), for the look and tests.
    float FlipperAngle(bool left) const { return left ? leftFlipper.angle : rightFlipper.angle; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void StepFlipper(Flipper& f, bool left, float dt, RigidBody* ball);
    void PoseFlipper(const Flipper& f, bool left);
    void NextBall();
    void Finish();
    void AddPoints(int32_t p, Vector3 where);
    void RefreshTexts();

    bool playing_ = false, waiting_ = false, outOfLane_ = false;
    int ballsLeft_ = 0, goals_ = 0;
    int32_t score_ = 0;
    float timeLeft_ = kPlaySeconds;
    float lastY_ = 0;
    float sinceLaunch_ = 0;  // seconds
    Ref<GameObject> ball_;
};

}  // namespace swish
