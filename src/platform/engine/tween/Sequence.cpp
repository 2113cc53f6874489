/*
 * Plays tweens and callbacks on one timeline that is itself a tween. The building methods take
 * ownership of child tweens through Place and store them as entries with a start time, growing
 * duration_ to cover them. Evaluate then maps its time through the ease to a position, compares it
 * with lastPosition_ to learn the direction, and drives the entries itself. LoopRestart and Rewind
 * reset the per-entry state for another run.
 */
#include "platform/engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/tween/Tweens.h"

namespace swish {

namespace {

constexpr float kTimeSlack = 1e-5f;  // seconds; see Tween.cpp

float Span(const Tween& t) {
    float full = t.fullDuration();
    return full < 0 ? t.duration() : full;  // an endless child plays once
}

}  // namespace

Sequence::Sequence() : Tween(0) { ease_ = Ease::Linear; }

void Sequence::Place(float at, Tween& tween) {
    std::unique_ptr<Tween> owned = Tweens::Detach(tween);
    if (!owned) return;  // already in a sequence, or gone
    owned->nested_ = true;
    if (owned->loops_ < 0) owned->loops_ = 1;
    // The child's own delay becomes part of its start: placed at 1 with delay 0.5 and duration 2,
    // it runs from 1.5 to 3.5.
    float start = at + owned->delay_;
    owned->delay_ = 0;
    owned->delayLeft_ = 0;
    duration_ = std::max(duration_, start + Span(*owned));
    Entry e;
    e.start = start;
    e.tween = std::move(owned);
    entries_.push_back(std::move(e));
}

Sequence& Sequence::Append(Tween& tween) {
    // Join starts tweens here, beside the last appended tween or interval.
    lastAppendStart_ = duration_;
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Place(std::max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastAppendStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    float s = std::max(0.0f, seconds);
    for (auto& e : entries_) e.start += s;
    duration_ += s;
    // Shifted too, so a later Join still lines up with the last appended part.
    lastAppendStart_ += s;
    return *this;
}

// Leaves lastAppendStart_ alone, so a Join after it still starts with the last appended tween or
// interval.
Sequence& Sequence::AppendCallback(Callback cb) { return InsertCallback(duration_, std::move(cb)); }

Sequence& Sequence::InsertCallback(float at, Callback cb) {
    Entry e;
    e.start = std::max(0.0f, at);
    e.callback = std::move(cb);
    duration_ = std::max(duration_, e.start);
    entries_.push_back(std::move(e));
    return *this;
}

bool Sequence::TargetAlive() const {
    if (!Tween::TargetAlive()) return false;
    for (auto& e : entries_)
        if (e.tween && !e.tween->TargetAlive()) return false;
    return true;
}

void Sequence::Evaluate(float t) {
    float pos = duration_ > 0 ? Easing::Evaluate(ease_, t / duration_) * duration_ : 0;
    bool backward = pos < lastPosition_;
    lastPosition_ = pos;
    if (!TargetAlive()) {
        // A part lost its target: the whole timeline goes with it.
        Kill();
        return;
    }
    auto drive = [&](Entry& e) {
        if (!e.tween) {
            // Fires once per forward run; moving backward neither fires it nor arms it again.
            if (!backward && !e.fired && pos >= e.start - kTimeSlack) {
                e.fired = true;
                if (e.callback) e.callback();
            }
            return;
        }
        Tween& c = *e.tween;
        float span = Span(c);
        if (!backward) {
            // Only parts that are running (or just ran past their end) are
            // touched, so parts on the same property do not fight.
            if (pos < e.start - kTimeSlack || c.completed_) return;
            // Begin waits until the timeline first reaches the child.
            if (!c.begun_) {
                c.begun_ = true;
                c.Begin();
                if (c.onStart_) c.onStart_();
            }
            // The clamp lands a child on its exact end when a frame jumps past it.
            c.Goto(std::clamp(pos - e.start, 0.0f, span), true);
            return;
        }
        if (!c.begun_ || pos > e.start + span) return;
        float local = std::max(0.0f, pos - e.start);
        if (!c.completed_ && local >= c.elapsed_) return;
        c.completed_ = false;
        int loops = c.loops_ < 1 ? 1 : c.loops_;
        // Finds the loop that local falls in: duration 1, 3 loops and local 2.5 give 2; local 3 is
        // capped at 2 as well.
        c.completedLoops_ = c.duration_ > 0 ? std::min(loops - 1, static_cast<int>(std::floor(local / c.duration_))) : 0;
        c.Goto(local, false);
    };
    if (!backward) {
        for (auto& e : entries_) {
            drive(e);
            if (killed_) return;
        }
    } else {
        // Later entries are undone first, so where parts share a property the earliest has the
        // last word.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            drive(*it);
            if (killed_) return;
        }
    }
}

void Sequence::LoopRestart() {
    // Play the timeline again from the start, keeping the children's start
    // values so that every loop looks the same.
    lastPosition_ = 0;
    // begun_ stays true, so Begin and onStart_ do not run again.
    for (auto& e : entries_) {
        e.fired = false;
        if (e.tween) {
            Tween& c = *e.tween;
            c.completed_ = false;
            c.completedLoops_ = 0;
            c.elapsed_ = 0;
        }
    }
}

void Sequence::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->begun_) {
            Tween& c = *it->tween;
            c.Rewind();
            c.completed_ = false;
            c.completedLoops_ = 0;
            c.elapsed_ = 0;
        }
    }
    lastPosition_ = 0;
}

}  // namespace swish
