/*
 * Runs the clock of one tween. Advance uses up the delay, calls Begin and passes the new position
 * to Goto, which closes crossed loops, evaluates the value and ends through Finish. Complete jumps
 * to the same end, while Restart resets the counters so that the next Advance begins again. The
 * flags killed_ and completed_ stop further steps, and Goto reads them again between callbacks
 * because user code may kill the tween.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace swish {

namespace {

// Frame times summed in float fall a hair short of round values: a tween
// this close to its end is at its end (seconds).
constexpr float kTimeSlack = 1e-5f;

// Alive and not waiting for its end-of-frame destruction.
bool Alive(const Ref<Object>& ref) {
    Object* o = ref.get();
    if (!o || o->isDestroyed()) return false;
    // A component counts as gone once its GameObject is marked destroyed, even if its own mark is
    // not set yet.
    if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* go = c->gameObject();
        if (!go || go->isDestroyed()) return false;
    }
    return true;
}

}  // namespace

Tween::Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Leaves loops_ at -1 or at least 1, so a test for < 0 is enough to spot an endless tween.
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    linkTarget_ = Ref<Object>(target);
    // The flag tells a target that has gone from one that was not given; both can leave the
    // reference empty.
    hasLinkTarget_ = target != nullptr;
    return *this;
}

void Tween::SetOwnTarget(Object* target) {
    ownTarget_ = Ref<Object>(target);
    hasOwnTarget_ = target != nullptr;
}

bool Tween::TargetAlive() const {
    if (hasOwnTarget_ && !Alive(ownTarget_)) return false;
    if (hasLinkTarget_ && !Alive(linkTarget_)) return false;
    return true;
}

float Tween::fullDuration() const {
    if (loops_ < 0) return -1;
    return duration_ * static_cast<float>(loops_);
}

bool Tween::Advance(float dt) {
    if (killed_ || completed_) return false;
    if (!TargetAlive()) {
        Kill();
        return false;
    }
    if (paused_) return true;
    // Speed applies before the delay is used up, so speed 2 halves the waiting time as well.
    dt *= speed_;
    if (!begun_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            if (delayLeft_ > 0) return true;
            // The surplus goes into the first step: with 0.1 s of delay left and a dt of 0.25, the
            // tween starts 0.15 s in.
            dt = -delayLeft_;
            delayLeft_ = 0;
        }
        begun_ = true;
        Begin();
        if (onStart_) onStart_();
        if (killed_) return false;
    }
    Goto(elapsed_ + dt, true);
    return !(killed_ || completed_);
}

void Tween::Goto(float position, bool fire) {
    if (killed_ || completed_) return;
    // Zero length ends on its first step, even with endless loops, and stays clear of the division
    // by duration_ below.
    if (duration_ <= 0) {
        Evaluate(0);
        if (killed_) return;
        if (onUpdate_ && fire) onUpdate_();
        completedLoops_ = loops_ < 0 ? 1 : loops_;
        Finish(fire);
        return;
    }
    float full = fullDuration();
    bool end = full >= 0 && position >= full - kTimeSlack;
    if (end) position = full;
    int loop = static_cast<int>(std::floor((position + kTimeSlack) / duration_));
    // At the end, floor gives one loop too many: 3 loops of 1 s end at position 3, but the last
    // index is 2. That last loop is closed at the bottom, not in the while.
    if (end) loop = loops_ - 1;
    // Close every loop boundary crossed since the last step.
    while (completedLoops_ < loop) {
        // Odd loops run backwards in Yoyo, so they close at time 0. With duration 1, a step from
        // 0.9 to 2.3 closes loop 0 at 1 and loop 1 at 0, then evaluates 0.3.
        bool backward = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
        Evaluate(backward ? 0 : duration_);
        if (killed_) return;
        ++completedLoops_;
        if (fire && onStepComplete_) onStepComplete_();
        if (killed_) return;
        LoopRestart();
    }
    elapsed_ = position;
    float t = end ? duration_ : std::max(0.0f, position - static_cast<float>(loop) * duration_);
    bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Evaluate(backward ? duration_ - t : t);
    if (killed_) return;
    if (fire && onUpdate_) onUpdate_();
    if (end && !killed_) {
        completedLoops_ = loops_;
        if (fire && onStepComplete_) onStepComplete_();
        Finish(fire);
    }
}

void Tween::Finish(bool fireComplete) {
    if (killed_ || completed_) return;
    // Set before the callbacks, so a Complete or Kill called from them cannot finish the tween
    // twice.
    completed_ = true;
    // A tween on a destroyed target ends silently: its callbacks may touch it.
    if (fireComplete && onComplete_ && TargetAlive()) onComplete_();
    if (onKill_) onKill_();
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    if (!TargetAlive()) { Kill(); return; }
    if (!begun_) {
        begun_ = true;
        Begin();
        if (onStart_) onStart_();
    }
    if (loops_ < 0) {
        // An endless tween completes at the end of its current loop.
        elapsed_ = duration_ * static_cast<float>(completedLoops_);
        Evaluate(loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1 ? 0 : duration_);
        Finish(true);
        return;
    }
    // Loops still open are closed on the way, so a fresh tween of 3 loops calls onStepComplete_
    // three times.
    Goto(fullDuration(), true);
}

void Tween::Kill() {
    // An ended tween is just marked; its onKill_ belongs to Finish or to the first Kill.
    if (killed_ || completed_) { killed_ = true; return; }
    killed_ = true;
    if (onKill_) onKill_();
}

void Tween::Restart() {
    if (killed_) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    // Rewind comes before begun_ is cleared: the old start value is put back, and Begin reads it
    // again after the full delay.
    if (begun_) Rewind();
    completed_ = false;
    paused_ = false;
    elapsed_ = 0;
    completedLoops_ = 0;
    delayLeft_ = delay_;
    begun_ = false;
}

}  // namespace swish
