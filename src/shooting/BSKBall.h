#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shooting/BallRestJudge.h"
#include "shooting/BallResultData.h"
#include "shooting/SubscriberList.h"

namespace swish {

class RigidBody;
class AudioSource;

// The ball's judge: watches contacts and trigger volumes and decides, once
// per throw, goal or miss. Applies no forces.
class BSKBall : public Component {
public:
    using ThrowAction = SubscriberList<>;
    using GoalAction = SubscriberList<const BallResultData&>;
    using FailAction = SubscriberList<const BallResultData&>;

    // Shared by every ball of the process.
    static ThrowAction OnThrow;
    static GoalAction OnGoal;
    static FailAction OnFail;

    int32_t ballId = 0;
    bool thrown = false;
    bool bounced = false;
    bool passed1 = false;
    bool passed2 = false;
    bool failed = false;
    bool goaled = false;
    bool special = false;
    bool clear = true;
    bool collision = false;
    bool isReady = false;

    // Called by the flick input right after its impulse.
    void shoot();
    void SetThrown();
    void SetGoaled(GameObject* ring);
    void SetFailed();
    void ResetBall();
    bool IsShooting() const { return isShooting; }
    float getDistance() const { return distance; }
    GameObject* Ring() const { return ring.get(); }
    void SetRing(GameObject* basket);

    RigidBody* body() const;
    AudioSource* audio() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // Speeds below which a ball in "PlayZone" counts as stalled (units/s).
    static constexpr float kStallSpeed = 3.0f;
    // Contacts that close slower than this along their normal (units/s) make
    // no sound: a ball settling, rolling or resting does not rattle.
    static constexpr float kSoundImpactSpeed = 1.0f;
    // A ball sounds the same kind of surface again no sooner than this
    // (seconds of game time): a hit on two ring segments at once is one clank.
    static constexpr float kSoundGuardSeconds = 0.06f;

private:
    // audible false still draws the clip, so that which contacts sound does
    // not change the random numbers the rest of the game draws.
    void PlayContactSound(const std::string& tag, bool audible = true);
    bool Audible(const std::string& tag, float impactSpeed);

    bool isShooting = false;
    float distance = 0;
    // A thrown ball come to rest where no other rule sees it is a miss.
    BallRestJudge rest_;
    double lastSoundAt[5] = {-1e9, -1e9, -1e9, -1e9, -1e9};  // per contact sound set (game time)
    Ref<GameObject> ring;
    Ref<RigidBody> rigidBody;
    Ref<AudioSource> audioSource;
};

}  // namespace swish
