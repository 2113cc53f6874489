#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/tween/Easing.h"

namespace swish {

enum class LoopType { Restart, Yoyo };

// One running value animation. Made by the factories of Tweens, owned by the
// tween runner; the reference a factory returns is for chaining set-up calls
// in the same statement. Keep id() (not the reference) across frames and
// reach the tween again through Tweens::Find(id).
//
// A tween is killed without its OnComplete when its target (the object or
// component it animates, or the one given to SetTarget) is destroyed.
// Defaults: ease OutQuad, no delay, one loop, game (scaled) time.
class Tween {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& SetDelay(float seconds) {
        delay_ = seconds < 0 ? 0 : seconds;
        if (!begun_) delayLeft_ = delay_;
        return *this;
    }
    // loops = -1 repeats for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, so it also runs while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; return *this; }
    // Multiplies the time that reaches this tween (the animator uses it).
    Tween& SetSpeed(float speed) { speed_ = speed; return *this; }
    // Ties the tween's life to an object or component besides its own target.
    Tween& SetTarget(Object* target);
    Tween& SetId(int userId) { userId_ = userId; return *this; }
    Tween& OnStart(Callback cb) { onStart_ = std::move(cb); return *this; }
    Tween& OnUpdate(Callback cb) { onUpdate_ = std::move(cb); return *this; }
    Tween& OnStepComplete(Callback cb) { onStepComplete_ = std::move(cb); return *this; }
    Tween& OnComplete(Callback cb) { onComplete_ = std::move(cb); return *this; }
    Tween& OnKill(Callback cb) { onKill_ = std::move(cb); return *this; }

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Jumps to the end (final loop), runs OnComplete and ends the tween.
    void Complete();
    // Ends the tween at once; OnComplete is not called.
    void Kill();
    // Back to the start values and plays again.
    void Restart();

    uint64_t id() const { return id_; }
    int userId() const { return userId_; }
    Ease ease() const { return ease_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    bool isUnscaled() const { return unscaled_; }
    bool isPlaying() const { return !paused_ && !killed_ && !completed_; }
    bool isComplete() const { return completed_; }
    bool isKilled() const { return killed_; }
    // Seconds played after the delay, all loops included.
    float elapsed() const { return elapsed_; }
    // Total length after the delay; -1 when it loops for ever.
    float fullDuration() const;
    // Its targets (and a sequence's parts' targets) are alive.
    virtual bool TargetAlive() const;

    // Advances by dt seconds (already chosen scaled or unscaled by the
    // caller). Returns false once the tween has ended.
    bool Advance(float dt);

protected:
    explicit Tween(float duration);
    friend class Tweens;
    friend class Sequence;

    // Called once when the delay is over: take the start values.
    virtual void Begin() {}
    // Puts the animated value at time t in [0, duration] of one loop.
    virtual void Evaluate(float t) = 0;
    // Called before a Restart loop starts again (value tweens: nothing).
    virtual void LoopRestart() {}
    // Back to the state before Begin() (Restart()).
    virtual void Rewind() {}

    void Goto(float position, bool fireCallbacks);
    void Finish(bool fireComplete);
    void SetOwnTarget(Object* target);

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    float speed_ = 1;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool begun_ = false;
    bool nested_ = false;      // owned by a Sequence
    float delayLeft_ = 0;
    float elapsed_ = 0;
    int completedLoops_ = 0;
    int createdFrame_ = -1;
    uint64_t id_ = 0;
    int userId_ = 0;
    Ref<Object> ownTarget_;
    Ref<Object> linkTarget_;
    bool hasOwnTarget_ = false;
    bool hasLinkTarget_ = false;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace swish
