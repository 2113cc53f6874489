/*
 * Gives tests one shared list of hook calls and a component that writes to it. The hooks go
 * through Rec, which adds "label.Hook" to Events() and then runs the test's callback, if one is
 * set.
 */
#pragma once
// A component that records every hook it receives, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace swish::test {

// An inline function has one static list for the whole program, so test files share it and must
// clear it themselves.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

class Probe : public Component {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    std::function<void()> onAwake, onEnable, onStart, onUpdate, onFixed, onLate, onDisable, onDestroy;
    int updates = 0, fixedUpdates = 0;

    void Awake() override { Rec("Awake", onAwake); }
    void OnEnable() override { Rec("OnEnable", onEnable); }
    void Start() override { Rec("Start", onStart); }
    void Update() override { ++updates; Rec("Update", onUpdate); }
    void FixedUpdate() override { ++fixedUpdates; Rec("FixedUpdate", onFixed); }
    void LateUpdate() override { Rec("LateUpdate", onLate); }
    void OnDisable() override { Rec("OnDisable", onDisable); }
    void OnDestroy() override { Rec("OnDestroy", onDestroy); }
    // Update/FixedUpdate/LateUpdate are left out of Events() unless asked.
    bool recordFrameHooks = false;

private:
    // The entry is added before the callback runs, so hooks that the callback triggers come after
    // it, and a callback that throws still leaves its entry.
    void Rec(const char* hook, const std::function<void()>& f) {
        std::string h = hook;
        bool frame = h == "Update" || h == "FixedUpdate" || h == "LateUpdate";
        if (!frame || recordFrameHooks) Events().push_back(label_ + "." + h);
        if (f) f();
    }
    std::string label_;
};

}  // namespace swish::test
