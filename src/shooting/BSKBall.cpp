/*
 * Turns a ball's physics callbacks into a verdict on its throw. SetThrown clears the marks of the
 * last throw; triggers, contacts and the rest check in Update then set new ones until SetGoaled or
 * SetFailed closes the throw. The first verdict blocks the other until SetThrown or ResetBall.
 * Results go out through static lists shared by the balls, so a subscriber tells balls apart by
 * the result's ball field. Contact sounds run beside this and never affect the verdict.
 */
#include "shooting/BSKBall.h"

#include <cmath>

#include "config/BSKGameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "shooting/BallSoundBank.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingPlay.h"

namespace swish {

BSKBall::ThrowAction BSKBall::OnThrow;
BSKBall::GoalAction BSKBall::OnGoal;
BSKBall::FailAction BSKBall::OnFail;

namespace {
// The lists are static and outlive any ball, so the registered callback has to empty them
// explicitly.
ProcessStateRegistrar resetLists([] {
    BSKBall::OnThrow.Clear();
    BSKBall::OnGoal.Clear();
    BSKBall::OnFail.Clear();
});

bool SoundOn() {
    return BSKGameConfig::IsAudioOn();
}

// The contact sound sets by tag, in the order of BSKBall::lastSoundAt.
int SoundSetIndex(const std::string& tag) {
    // The position here indexes lastSoundAt, so a new tag also needs a new slot in that array.
    static const char* const kTags[] = {"basket", "floor", "board", "pole", "net"};
    for (int i = 0; i < 5; ++i)
        if (tag == kTags[i]) return i;
    return -1;
}

// Closing speed along the contact normal (units/s); the whole relative
// speed when the contact names no normal.
float ImpactSpeed(const Collision& c) {
    if (c.contacts.empty() || c.contacts[0].normal == Vector3::zero()) return c.relativeVelocity.magnitude();
    // The absolute value makes the normal's direction irrelevant. A relative velocity of (3, -4,
    // 0) on a floor with normal (0, 1, 0) gives 4, not the full 5; pure rolling gives 0.
    return std::fabs(Vector3::Dot(c.relativeVelocity, c.contacts[0].normal.normalized()));
}
}  // namespace

RigidBody* BSKBall::body() const { return rigidBody.get(); }
AudioSource* BSKBall::audio() const { return audioSource.get(); }

void BSKBall::Awake() {
    rigidBody = gameObject()->GetComponent<RigidBody>();
    audioSource = gameObject()->GetComponent<AudioSource>();
}

void BSKBall::OnEnable() {
    // Distance to the machine the ball is thrown at, for the shooters that
    // scale their launch by it.
    GameObject* machine = nullptr;
    if (auto* play = ShootingPlay::instance.get()) machine = play->MachineObject();
    // The tag search is only a fallback for when the play has no machine; if both fail, distance
    // keeps its old value.
    if (!machine) machine = GameObject::FindWithTag("machine");
    if (machine) distance = Vector3::Distance(transform().position(), machine->transform.position());
}

// SetThrown comes last because it notifies the OnThrow subscribers, who then find isShooting
// already true.
void BSKBall::shoot() {
    isShooting = true;
    if (auto* a = audio()) {
        a->SetVolume(SoundOn() ? 1.0f : 0.0f);
        if (auto* bank = BallSoundBank::instance.get()) {
            const auto& woofs = bank->BallClips(BallSoundBank::Set::Woof);
            if (woofs.size() > 1) a->PlayOneShot(woofs[1], 1.0f);
        }
    }
    SetThrown();
}

// Starts a new judgement. The marks are cleared before OnThrow fires, so subscribers never see
// those of the previous throw.
void BSKBall::SetThrown() {
    goaled = special = bounced = passed1 = passed2 = failed = false;
    // A clean goal is one whose own throw touched no ring: a rim touch on an
    // earlier miss must not follow the ball into this throw.
    clear = true;
    thrown = true;
    rest_.Reset();
    OnThrow.Invoke();
}

// A ball already judged is ignored, so a late pass through the hoop cannot turn a miss into a
// goal.
void BSKBall::SetGoaled(GameObject* basket) {
    if (goaled || failed) return;
    goaled = true;
    BallResultData r;
    r.ball = gameObject();
    r.ring = basket;
    r.clear = clear;
    OnGoal.Invoke(r);
}

void BSKBall::SetFailed() {
    if (failed || goaled) return;
    failed = true;
    BallResultData r;
    r.ball = gameObject();
    r.clear = clear;
    OnFail.Invoke(r);
}

// Clears the same marks as SetThrown but leaves the ball unthrown and notifies nobody. isShooting,
// isReady and collision are not touched.
void BSKBall::ResetBall() {
    thrown = bounced = passed1 = passed2 = failed = goaled = special = false;
    clear = true;
    rest_.Reset();
}

void BSKBall::SetRing(GameObject* basket) {
    ring = basket;
    if (basket) distance = Vector3::Distance(transform().position(), basket->transform.position());
}

void BSKBall::Update() {
    auto* rb = body();
    if (rb && rb->IsSleeping() && thrown && !failed) SetFailed();
    // A held ball (kinematic) is in a hand, not at rest; a paused game
    // stops the wait without starting it again.
    if (!rb || !thrown || failed || goaled || rb->isKinematic()) rest_.Reset();
    else if (Time::timeScale() > 0 && rest_.Step(transform().position(), Time::unscaledDeltaTime())) SetFailed();
    // The mark is set only before the first floor contact, on a ball above y 10 that still rises
    // faster than 10. It then stays until the floor, a new throw or a reset clears it.
    if (rb && !special && !bounced) {
        Vector3 p = transform().position();
        Vector3 v = rb->velocity();
        if (p.y > 10 && v.y > 10 && std::fabs(v.x) < 20) special = true;
    }
}

// The order of the two triggers gives the direction. From above, trigger1 sets passed1 and
// trigger2 then completes the pair. From below, passed2 is set first and keeps trigger1 from
// counting.
void BSKBall::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (o->name == "trigger1") {
        if (!passed2) passed1 = true;
    } else if (o->name == "trigger2") {
        passed2 = true;
        // No audible argument is passed, so the net sound skips the speed threshold and the repeat
        // guard.
        if (passed1) PlayContactSound("net");
    }
    if (o->CompareTag("deadZone")) SetFailed();
}

void BSKBall::OnTriggerStay(Collider& other) {
    if (other.gameObject()->name != "PlayZone") return;
    auto* rb = body();
    if (!rb) return;
    // Only vertical speed counts, so a ball flying sideways at 20 with a vertical speed of 2 is a
    // miss here. passed2 exempts a ball already in the hoop, where the net may slow it.
    if (thrown && std::fabs(rb->velocity().y) < kStallSpeed && !goaled && !passed2) SetFailed();
}

void BSKBall::OnTriggerExit(Collider& other) {
    GameObject* o = other.gameObject();
    if (o->name != "trigger2") return;
    GameObject* basket = o->parent();
    if (!basket || !basket->CompareTag("basket"))
        Log::Error("BSKBall.OnTriggerExit parent of trigger2 is not a basket: " + (basket ? basket->name : std::string("none")));
    // The goal falls on leaving trigger2, and only if trigger1 was passed first. Clearing both
    // marks makes another goal need a full new pass.
    if (passed1) {
        passed1 = passed2 = false;
        SetGoaled(basket);
        // Must follow SetGoaled, which copies clear into the result.
        clear = true;
    }
}

void BSKBall::OnCollisionEnter(const Collision& c) {
    GameObject* o = c.gameObject;
    if (!o) return;
    // Resting against the tray's front wall: ready for the button shooter,
    // which clears it when it throws.
    if (o->name == "wall_front") isReady = true;
    const std::string& tag = o->tag;
    if (tag == "basket") {
        clear = false;
        collision = true;
    } else if (tag == "floor") {
        // The flick input refuses a ball while isShooting is true, so the first floor contact
        // makes it pickable again.
        isShooting = false;
        // The first floor contact is forgiven and only marked; the second is the miss. After a
        // goal SetFailed ignores it.
        if (bounced) SetFailed();
        else {
            bounced = true;
            special = false;
        }
        collision = true;
    } else if (tag == "board" || tag == "pole") {
        collision = true;
    }
    PlayContactSound(tag, Audible(tag, ImpactSpeed(c)));
}

bool BSKBall::Audible(const std::string& tag, float impactSpeed) {
    int set = SoundSetIndex(tag);
    if (set < 0 || impactSpeed < kSoundImpactSpeed) return false;
    double now = Time::time();
    if (now - lastSoundAt[set] < kSoundGuardSeconds) return false;
    // Stored only when a sound is allowed, so silent contacts do not extend the guard. After a
    // sound at 10.00, a hit at 10.05 is silent and one at 10.07 sounds.
    lastSoundAt[set] = now;
    return true;
}

void BSKBall::PlayContactSound(const std::string& tag, bool audible) {
    auto* bank = BallSoundBank::instance.get();
    auto* a = audio();
    if (!bank || !a) return;
    const std::vector<AudioClip>* set = nullptr;
    float mul = 1;
    if (tag == "basket") set = &bank->BallClips(BallSoundBank::Set::ImpactRing);
    else if (tag == "floor") set = &bank->BallClips(BallSoundBank::Set::ImpactFloor);
    else if (tag == "board") set = &bank->BallClips(BallSoundBank::Set::ImpactSheet);
    else if (tag == "pole") { set = &bank->BallClips(BallSoundBank::Set::ImpactPole); mul = 4; }
    else if (tag == "net") set = &bank->BallClips(BallSoundBank::Set::ImpactNet);
    if (!set || set->empty()) return;
    const auto& clip = (*set)[static_cast<size_t>(Random::Range(0, static_cast<int>(set->size())))];
    if (!audible) return;
    a->SetVolume(SoundOn() ? 1.0f : 0.0f);
    float speed = body() ? body()->velocity().magnitude() : 0.0f;
    // Faster hits sound lower and louder. On the floor, speed 5 gives s = 5, pitch 1.05 and volume
    // scale 1.25.
    float s = Mathf::Clamp(speed, 1.0f, 15.0f) * mul;
    a->SetPitch(1.15f - s / 50.0f);
    a->PlayOneShot(clip, s * 0.25f);
}

}  // namespace swish
