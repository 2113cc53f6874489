#pragma once

namespace swish {

// Particle templates of the effect catalogue: "fx_clear_goal" (burst at a
// clean goal), "fx_combo" (sparks while a combo runs), "fx_ball_fire"
// (flames on every ball).
class EffectTemplates {
public:
    static constexpr const char* kClearGoal = "fx_clear_goal";
    static constexpr const char* kCombo = "fx_combo";
    static constexpr const char* kBallFire = "fx_ball_fire";
    static void RegisterAll();
};

}  // namespace swish
