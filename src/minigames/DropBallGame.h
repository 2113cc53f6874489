#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "minigames/MiniGamePlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class Camera;
class GameObject;
class RigidBody;
class Text;

// The peg board: the player picks where along the top each ball drops; it
// bounces down the pegs into one of the prize slots at the bottom, whose
// values add up to the score, paid in coins. Every ball ends in a slot: one
// that stops on a peg is nudged, and one that still has not arrived after
// kMaxFlightSeconds is counted in the slot under it.
class DropBallGame : public Component {
public:
    static constexpr int kBalls = 3;
    static constexpr float kMaxFlightSeconds = 12;
    static constexpr float kStillSpeed = 0.15f;     // units/s: slower than this counts as stopped
    static constexpr float kStillSeconds = 0.3f;    // stopped this long on a peg gets a nudge

    // Board geometry in the board's plane (z = 0), set by the scene.
    float left = -4.5f, right = 4.5f;
    float dropY = 6.5f;    // where balls are let go
    float slotY = -6.2f;   // a ball below this line has reached its slot row
    float gravityScale = 2.2f;  // a lively board: balls fall faster than a dropped stone
    std::vector<int32_t> slotValues;
    // Makes a ball at a world position (the scene's look).
    std::function<GameObject*(Vector3)> makeBall;
    Ref<Camera> camera;
    Ref<GameObject> aimMarker;  // follows the finger along the drop line
    Ref<Text> scoreText, ballsText;

    std::function<void(int slot, int32_t value)> onSlot;
    std::function<void(const MiniGamePlay::Result&)> onFinished;

    void BeginPlay();
    // Lets a ball go at x (clamped to the board); false while one is falling
    // or the play is not running.
    bool DropAt(float x);
    int SlotAt(float x) const;
    bool playing() const { return playing_; }
    bool ballFalling() const { return static_cast<bool>(ball_); }
    int ballsLeft() const { return ballsLeft_; }
    int32_t score() const { return score_; }
    const std::vector<int>& landed() const { return landed_; }
    RigidBody* ball() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Land(int slot);
    void RefreshTexts();
    bool AimX(float& x) const;

    bool playing_ = false;
    int ballsLeft_ = 0;
    int32_t score_ = 0;
    std::vector<int> landed_;
    Ref<GameObject> ball_;
    float flight_ = 0, still_ = 0;
    int nudges_ = 0;
};

}  // namespace swish
