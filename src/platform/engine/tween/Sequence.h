#pragma once
#include <memory>
#include <vector>

#include "platform/engine/tween/Tween.h"

namespace swish {

// A timeline of tweens and callbacks. Append puts a tween after everything
// so far, Join runs it beside the last appended one, Insert places it at a
// time. A tween handed to a sequence is owned and driven by it (its own
// delay shifts it on the timeline; an endless loop count plays once).
// Its ease applies to the whole timeline (default Linear).
class Sequence : public Tween {
public:
    Sequence();
    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atSeconds, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float atSeconds, Callback cb);

    // Chaining helpers that keep the Sequence type.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& OnComplete(Callback cb) { Tween::OnComplete(std::move(cb)); return *this; }

    bool TargetAlive() const override;

protected:
    void Evaluate(float t) override;
    void LoopRestart() override;
    void Rewind() override;

private:
    struct Entry {
        float start = 0;
        std::unique_ptr<Tween> tween;  // empty for a callback
        Callback callback;
        bool fired = false;
    };
    void Place(float at, Tween& tween);
    std::vector<Entry> entries_;
    float lastAppendStart_ = 0;
    float lastPosition_ = 0;
};

}  // namespace swish
