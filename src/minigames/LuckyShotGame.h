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

// One flick from half court at a small basket. The flick's length sets the
// power, its sideways part the aim; the perfect flick is kIdealSwipe screen
// heights straight up. Hint dots mark the start of the perfect arc, more of
// it for each day the player has gone without a win, and from the second
// such day the flick is pulled a little towards the perfect one
// ("luckyshot_correction" is reported when that turns a miss into a make).
// A make pays gems that grow with those days; a miss a few coins.
class LuckyShotGame : public Component {
public:
    static constexpr float kIdealSwipe = 0.32f;      // screen heights
    static constexpr float kFlightSeconds = 2.2f;    // of the perfect arc
    static constexpr float kShotSeconds = 4.5f;      // a shot is judged by then
    static constexpr float kRingRadius = 0.4f;
    static constexpr float kBallRadius = 0.24f;
    static constexpr int32_t kMissCoins = 20;
    static constexpr float kPowerDamping = 0.2f;
    static constexpr float kAimGain = 0.1f;

    Vector3 ballStart{0, 1.2f, 0};
    Vector3 ring{0, 3.05f, 13.5f};
    int32_t failDays = 0;
    std::function<GameObject*(Vector3)> makeBall;
    // The hint dots, all made by the scene; the first HintDots() are shown.
    std::vector<Ref<GameObject>> dots;
    Ref<Text> hintText;

    std::function<void(bool made)> onShot;
    std::function<void(const MiniGamePlay::Result&)> onFinished;

    static int HintDots(int32_t failDays);
    // 0..kMaxCorrection: how far a flick is pulled towards the perfect one.
    static float Correction(int32_t failDays);
    static int32_t PrizeGems(int32_t failDays);
    static constexpr float kMaxCorrection = 0.5f;
    static constexpr int kMaxDots = 16;

    // The perfect launch velocity, and the velocity of a flick (in screen
    // heights, y up) before any correction.
    Vector3 IdealVelocity() const;
    Vector3 FlickVelocity(Vector2 swipe) const;
    // Whether a ball launched at v from the start passes the ring's plane
    // falling, inside the ring (flight alone, no rim).
    bool WouldScore(Vector3 v) const;
    // Where the perfect arc is at time t.
    Vector3 IdealPoint(float t) const;

    void BeginPlay();
    // The flick; false when the shot is taken or the play is not running.
    bool Shoot(Vector2 swipe);
    bool playing() const { return playing_; }
    bool shot() const { return static_cast<bool>(ball_) || judged_; }
    bool made() const { return made_; }
    bool corrected() const { return corrected_; }
    RigidBody* ball() const;

    void Update() override;
    void FixedUpdate() override;

private:
    void Judge(bool made);
    void PlaceDots();

    bool playing_ = false, judged_ = false, made_ = false, corrected_ = false;
    float flight_ = 0;
    float lastY_ = 0;
    Ref<GameObject> ball_;
    Vector2 downAt_{};
    bool down_ = false;
};

}  // namespace swish
