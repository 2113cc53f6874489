#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/tween/AnimatorMotion.h"
#include "platform/engine/tween/AnimatorTransition.h"

namespace swish {

// Named states with parameters, as the game's animation controllers are used:
// Play("Combo") restarts a state, SetTrigger("popup") and SetBool("move",
// true) move it along its transitions. The motions are content.
// State names may carry a layer prefix ("Base Layer.change" is "change").
class Animator : public Component {
public:
    void AddState(const std::string& name, AnimatorMotion motion);
    bool HasState(const std::string& name) const;
    void AddTransition(AnimatorTransition transition);
    // Shorthands: trigger 'trigger' moves any state (or 'from') to 'to'.
    void AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from = "");
    void AddBoolTransition(const std::string& boolName, bool value, const std::string& to, const std::string& from = "");
    // The state entered when the animator starts (first added by default).
    void SetDefaultState(const std::string& name) { defaultState_ = StripLayer(name); }

    // Restarts a state from normalizedTime (0..1). An unknown name, or an
    // animator that is not active, is logged and ignored.
    void Play(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    float speed = 1;
    bool unscaledTime = false;  // run on real time (UI panels)

    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == StripLayer(name); }
    // Progress through the current state: 0..1, beyond 1 for a loop's later runs.
    float normalizedTime() const;
    bool stateFinished() const { return finished_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static std::string StripLayer(const std::string& name);

private:
    void Enter(const std::string& state, float normalizedTime);
    void StopMotionTween();
    bool ApplyTransitions();

    std::map<std::string, AnimatorMotion> states_;
    std::vector<std::string> order_;
    std::vector<AnimatorTransition> transitions_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::string defaultState_;
    std::string current_;
    float stateTime_ = 0;
    bool finished_ = false;
    uint64_t tweenId_ = 0;
};

}  // namespace swish
