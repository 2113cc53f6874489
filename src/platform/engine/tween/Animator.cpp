/*
 * Runs a state machine over named motions. Outside code sets triggers and bools, and Update reads
 * them: it takes at most one of the listed transitions, advances stateTime_, samples the motion
 * and moves on to its next state when it ends. Enter is the single way into a state, used by Play,
 * the transitions and the default state; it resets the timing and replaces the running tween,
 * known by tweenId_ (0 = none). An empty current_ means that no state has been entered since the
 * last disable.
 */
#include "platform/engine/tween/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"

namespace swish {

std::string Animator::StripLayer(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void Animator::AddState(const std::string& name, AnimatorMotion motion) {
    std::string n = StripLayer(name);
    // Adding a known name replaces its motion but keeps its place in order_.
    if (!states_.count(n)) order_.push_back(n);
    states_[n] = std::move(motion);
    if (defaultState_.empty()) defaultState_ = n;
}

bool Animator::HasState(const std::string& name) const { return states_.count(StripLayer(name)) != 0; }

void Animator::AddTransition(AnimatorTransition t) {
    t.from = StripLayer(t.from);
    t.to = StripLayer(t.to);
    transitions_.push_back(std::move(t));
}

void Animator::AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from) {
    AnimatorTransition t;
    t.trigger = trigger;
    t.to = to;
    t.from = from;
    AddTransition(std::move(t));
}

void Animator::AddBoolTransition(const std::string& boolName, bool value, const std::string& to, const std::string& from) {
    AnimatorTransition t;
    t.boolName = boolName;
    t.boolValue = value;
    t.to = to;
    t.from = from;
    AddTransition(std::move(t));
}

void Animator::Play(const std::string& state, float normalizedTime) {
    std::string s = StripLayer(state);
    if (!states_.count(s)) {
        LogLine(Log::Level::Warning) << "Animator.Play unknown state " << s << " on " << name();
        return;
    }
    if (!isActiveAndEnabled()) {
        // As Unity: an inactive animator plays nothing; it starts from its
        // default state when it is shown again.
        LogLine(Log::Level::Warning) << "Animator.Play inactive " << name() << " " << s;
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::SetTrigger(const std::string& n) { triggers_.insert(n); }
void Animator::ResetTrigger(const std::string& n) { triggers_.erase(n); }
void Animator::SetBool(const std::string& n, bool v) { bools_[n] = v; }

bool Animator::GetBool(const std::string& n) const {
    auto it = bools_.find(n);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& n) const {
    auto it = ints_.find(n);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    float d = it->second.duration;
    if (d <= 0) return finished_ ? 1.0f : 0.0f;
    return stateTime_ / d;
}

void Animator::StopMotionTween() {
    if (tweenId_) Tweens::Kill(tweenId_);
    tweenId_ = 0;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    StopMotionTween();
    current_ = state;
    finished_ = false;
    AnimatorMotion& m = states_[state];
    stateTime_ = m.duration > 0 ? normalizedTime * m.duration : 0;
    GameObject* go = gameObject();
    if (m.onEnter) m.onEnter(*go);
    // onEnter may call Play; that nested Enter has already set up its own motion, which the rest
    // of this call would overwrite.
    if (current_ != state) return;  // the callback moved on
    if (m.build) {
        Tween& t = m.build(*go);
        t.SetSpeed(speed).SetUpdate(unscaledTime).SetTarget(this);
        tweenId_ = t.id();
    }
    if (m.sample) m.sample(*go, m.duration > 0 ? normalizedTime : 0.0f);
}

bool Animator::ApplyTransitions() {
    // Order of adding is priority: the first match wins.
    for (auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty()) {
            if (!triggers_.count(t.trigger)) continue;
            // Erased before Enter, so a trigger that onEnter sets again survives for a later
            // frame.
            triggers_.erase(t.trigger);
            if (states_.count(t.to)) Enter(t.to, 0);
            return true;
        }
        // The check against current_ stops a bool that stays set from restarting its state each
        // frame. An unset bool reads as false, so a transition waiting for false can fire without
        // any SetBool.
        if (!t.boolName.empty() && GetBool(t.boolName) == t.boolValue && t.to != current_) {
            if (!states_.count(t.to)) continue;
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::OnEnable() {
    if (current_.empty() && states_.count(defaultState_)) Enter(defaultState_, 0);
}

void Animator::Update() {
    // Covers states added after OnEnable ran.
    if (current_.empty() && states_.count(defaultState_)) Enter(defaultState_, 0);
    ApplyTransitions();
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    AnimatorMotion& m = it->second;
    // speed is public and may change mid-state, so the running tween gets it each frame.
    if (tweenId_)
        if (Tween* t = Tweens::Find(tweenId_)) t->SetSpeed(speed);
    if (finished_) return;
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    stateTime_ += dt;
    GameObject* go = gameObject();
    // With no duration, a non-looping state lasts as long as its tween, or ends at once if it
    // builds none.
    bool ended;
    if (m.duration > 0)
        ended = !m.loop && stateTime_ >= m.duration;
    else
        ended = !m.loop && (!m.build || !Tweens::IsActive(tweenId_));
    if (m.sample) {
        float nt = m.duration > 0 ? stateTime_ / m.duration : 1.0f;
        // A loop at 2.25 runs samples 0.25; a state that ended samples exactly 1, even if the
        // frame overshot.
        if (m.loop) nt = nt - std::floor(nt);
        m.sample(*go, ended ? 1.0f : nt);
    }
    if (ended) {
        finished_ = true;
        if (!m.next.empty() && states_.count(m.next)) Enter(m.next, 0);
    }
}

void Animator::OnDisable() {
    StopMotionTween();
    // Parameters and pending triggers stay; only the state is dropped, so enabling starts from the
    // default state.
    current_.clear();
    finished_ = false;
}

void Animator::OnDestroy() { StopMotionTween(); }

}  // namespace swish
