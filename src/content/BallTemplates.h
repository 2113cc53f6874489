#pragma once
#include <string>

namespace swish {

// The ball templates "ball_1" to "ball_20": tag "Basketball", layer 8, a
// sphere collider and a body that bounces like a basketball.
class BallTemplates {
public:
    static constexpr int kCount = 20;
    static constexpr float kRadius = 0.1f;      // local; balls are scaled by unitScale (2.5) to 0.25
    static constexpr float kMass = 1.0f;        // the flick's impulses assume this mass
    static constexpr float kBounciness = 0.8f;  // with the floor's 0.8: a bounce keeps ~0.8 of the speed
    static constexpr float kFriction = 0.6f;
    static constexpr float kDrag = 0.02f;       // a little air resistance (1/s)

    static std::string Name(int id) { return "ball_" + std::to_string(id); }
    static void RegisterAll();
};

}  // namespace swish
