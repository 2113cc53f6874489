#pragma once
#include <functional>

#include "platform/engine/tween/Tween.h"

namespace swish {

// A tween over one value through a setter; the start value is taken by
// 'begin' when the delay is over, 'apply' receives the eased progress.
class ValueTween : public Tween {
public:
    ValueTween(float duration, std::function<void()> begin, std::function<void(float eased)> apply)
        : Tween(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

protected:
    void Begin() override { if (begin_) begin_(); }
    void Evaluate(float t) override;
    void Rewind() override;

private:
    std::function<void()> begin_;
    std::function<void(float)> apply_;
};

}  // namespace swish
