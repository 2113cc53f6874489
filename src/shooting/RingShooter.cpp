#include "shooting/RingShooter.h"

#include "config/BSKGameConfig.h"
#include "foundation/Const.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKShooter.h"
#include "shooting/BallSoundBank.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingPlay.h"

namespace swish {

Camera* RingShooter::camera() const { return cam ? cam.get() : Camera::main(); }

RigidBody* RingShooter::currentBody() const { return body_.get(); }

bool RingShooter::Playing() {
    auto* play = ShootingPlay::instance.get();
    return !play || play->IsPlaying();
}

bool RingShooter::CameraBusy() {
    auto* c = AdaptiveCamera::instance.get();
    return c && c->extraMode;
}

void RingShooter::Awake() {
    // Pool balls live here, out of the raycasts' way.
    GameObject* box = GameObject::Create("SpawnedObjects");
    box->layer = 2;
    spawned_ = box;
}

void RingShooter::Start() {
    // The level may have replaced the machine before this shooter started.
    OnMachineReplace();
    if (auto* play = ShootingPlay::instance.get()) {
        play->MachineReplaced().Add(this, &RingShooter::OnMachineReplace);
        subscribed_ = true;
    }
}

void RingShooter::OnDestroy() {
    if (!subscribed_) return;
    if (auto* play = ShootingPlay::instance.get()) play->MachineReplaced().Remove(this, &RingShooter::OnMachineReplace);
    subscribed_ = false;
}

void RingShooter::OnMachineReplace() {
    auto* play = ShootingPlay::instance.get();
    BasketMachine* m = play ? play->Machine() : nullptr;
    if (!m) return;
    // The level picks its shooter after it replaced the machine, so the
    // game controller may not have handed this one the new ring yet.
    auto baskets = m->Baskets();
    if (GameObject* first = baskets.empty() ? nullptr : baskets.front().get(); first && ring.get() != first) {
        ring = first;
        GameObject* n = first->FindInDescendants("net");
        net = n ? n->GetComponent<Cloth>() : nullptr;
    }
    if (startAnchor.empty()) return;
    GameObject* anchor = nullptr;
    if (GameObject* set = m->BasketsSet()) anchor = set->FindInDescendants(startAnchor, false);
    if (!anchor) anchor = m->gameObject()->FindInDescendants(startAnchor);
    if (anchor) newBallPosition = anchor->transform.position();
}

void RingShooter::resetCurrentBallIfNotThrow() {
    GameObject* b = currentBall.get();
    if (!b || isBallThrown) return;
    b->SetActive(false);
    if (auto* ball = b->GetComponent<BSKBall>()) ball->ResetBall();
    isPressed = false;
}

void RingShooter::HideBalls() {
    // No toss, hide or hand-out of the play before is still due.
    StopAllRoutines();
    for (auto& b : Balls)
        if (b) b->SetActive(false);
    // The grab target and the like wait with the pool.
    if (spawned_)
        for (auto& c : spawned_->children()) c->SetActive(false);
    currentBall.reset();
    body_.reset();
    needBall = isPressed = isBallThrown = false;
}

void RingShooter::HideLater(GameObject* ball, float seconds) {
    if (ball) StartRoutine(HideAfter(ball, seconds));
}

void RingShooter::spawnBallAfter(float seconds) { StartRoutine(SpawnAfter(seconds)); }

Routine RingShooter::SpawnAfter(float seconds) {
    co_await WaitSeconds(seconds);
    spawnBall();
}

Routine RingShooter::HideAfter(Ref<GameObject> ball, float seconds) {
    co_await WaitSeconds(seconds);
    // A ball waiting in hand is never hidden; a launched one may be.
    if (ball && (ball.get() != currentBall.get() || isBallThrown)) ball->SetActive(false);
}

GameObject* RingShooter::PoolBall() {
    needBall = false;
    isBallThrown = false;
    const std::string templ = ballTemplate.empty() ? BSKGameConfig::GetBallTemplate() : ballTemplate;
    GameObject* ball = nullptr;
    for (auto& b : Balls)
        if (b && !b->activeSelf() && b->name == templ) {
            ball = b.get();
            break;
        }
    if (!ball) {
        ball = BSKShooter::createBall(templ);
        if (!ball) return nullptr;
        // Enabled again once placed: the ball measures its distance then.
        ball->SetActive(false);
        ball->SetParent(spawned_.get());
        ball->layer = Const::LAYER_MASK_BALL;  // the container's layer is not the ball's
        Balls.push_back(ball);
    }
    if (auto* sc = ball->GetComponent<SphereCollider>(); sc && net && netColliders_.Register(sc))
        netColliders_.ApplyTo(net.get());
    ball->transform.SetPosition(newBallPosition);
    ball->transform.SetRotation(BSKShooter::GetRandomRot());
    ball->SetActive(true);
    auto* rb = ball->GetComponent<RigidBody>();
    if (rb) {
        rb->SetKinematic(true);
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    currentBall = ball;
    body_ = rb;
    if (auto* b = ball->GetComponent<BSKBall>()) {
        b->ResetBall();
        // A reused ball hit the machine last time; this one has not yet.
        b->collision = false;
        b->ballId = nextBallId++;
    }
    return ball;
}

void RingShooter::Announce(GameObject* ball, SubscriberList<int64_t, GameObject*>& classList) {
    classList.Invoke(uid, ball);
    _OnAddBall.Invoke(uid, ball);
}

void RingShooter::PlayWoof() const {
    BallSoundBank* bank = BallSoundBank::instance.get();
    GameObject* b = currentBall.get();
    if (!bank || !b) return;
    const auto& woofs = bank->BallClips(BallSoundBank::Set::Woof);
    if (woofs.empty()) return;
    if (auto* a = b->GetComponent<AudioSource>())
        a->PlayOneShot(woofs[static_cast<size_t>(Random::Range(0, static_cast<int>(woofs.size())))], 1);
}

}  // namespace swish
