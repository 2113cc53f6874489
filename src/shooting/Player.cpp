/*
 * Animates the thrower in code. TakeBall puts the ball in the hand and queues "aim" and "fire";
 * Update plays one clip at a time, poses the arm, and during "fire" tells the shared shooter to
 * release the ball.
 */
#include "shooting/Player.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKShooter.h"

namespace swish {

void Player::Start() {
    speed = 1;
    // Turn the parent towards the hoop about the vertical axis only.
    GameObject* parent = gameObject()->parent();
    if (!parent || !hoopPoint) return;
    Vector3 to = hoopPoint->transform.position() - parent->transform.position();
    to.y = 0;
    if (to.x == 0 && to.z == 0) return;
    const Quaternion look = Quaternion::LookRotation(to);
    Quaternion q = parent->transform.rotation();
    // A turn from a level direction has only y and w parts, so just these are taken over; the mix
    // is no longer of unit length and is normalised below.
    q.y = look.y;
    q.w = look.w;
    parent->transform.SetRotation(q.normalized());
}

void Player::TakeBall(BSKBall* ball) {
    if (!ball) return;
    currentBall = ball;
    if (GameObject* hand = ballPoint.get()) {
        ball->gameObject()->SetParent(hand, false);
        ball->gameObject()->transform.localPosition = Vector3{};
        ball->gameObject()->transform.SetRotation(gameObject()->transform.rotation());
    }
    isShootting = true;
    queue_ = {"aim", "fire"};
    // Dropping the running clip makes the next Update begin with "aim", even in the middle of a
    // throw.
    clip_.clear();
}

void Player::Update() {
    if (clip_.empty()) {
        if (queue_.empty()) return;
        clip_ = queue_.front();
        queue_.pop_front();
        clipTime_ = 0;
        released_ = false;
    }
    clipTime_ += Time::deltaTime() * speed;
    Pose();
    const float length = clip_ == "aim" ? kAimSeconds : kFireSeconds;
    // A frame can step past the release time, hence the comparison with >=; released_ limits it to
    // one release per throw.
    if (clip_ == "fire" && !released_ && clipTime_ >= kReleaseAt) {
        released_ = true;
        if (BSKShooter* s = BSKShooter::shooter.get()) s->shootEndEvent();
    }
    if (clipTime_ >= length) {
        const bool wasFire = clip_ == "fire";
        clip_.clear();
        if (wasFire) animOver();
    }
}

// The arm draws back a little while aiming and snaps forward on the throw
// (a short swing: the hand stays clear of the balls around it).
void Player::Pose() {
    GameObject* a = arm.get();
    if (!a) return;
    float angle = 0;
    // Aiming goes from 0 to -15 degrees and the throw from -15 to 20, so the arm does not jump
    // between clips.
    if (clip_ == "aim") angle = -15 * std::min(1.f, clipTime_ / kAimSeconds);
    else if (clip_ == "fire") angle = -15 + 35 * std::min(1.f, clipTime_ / kFireSeconds);
    a->transform.localRotation = Quaternion::Euler(angle, 0, 0);
}

void Player::animOver() {
    Log::Info("shoot over");
    isShootting = false;
}

}  // namespace swish
