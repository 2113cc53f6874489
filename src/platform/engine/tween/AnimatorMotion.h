#pragma once
#include <functional>
#include <memory>
#include <string>

namespace swish {

class GameObject;
class Tween;

// What a named animator state does. Content fills these: either a tween
// preset built on the object when the state starts ('build', driven at the
// animator's speed), or a duration with callbacks ('onEnter', 'sample' with
// the normalised time 0..1 of the state). 'next' is the state that follows
// when a non-looping state ends ("" stays on the last frame).
struct AnimatorMotion {
    float duration = 0;   // seconds at speed 1; 0 = ends at once
    bool loop = false;
    std::function<void(GameObject&)> onEnter;
    std::function<void(GameObject&, float normalizedTime)> sample;
    std::function<Tween&(GameObject&)> build;
    std::string next;
};

}  // namespace swish
