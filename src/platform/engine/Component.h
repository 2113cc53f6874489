#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace swish {

class Collider;
struct Collision;

// A behaviour attached to a GameObject. The engine calls the hooks in Unity's
// order: Awake once when the object is first active in the hierarchy, then
// OnEnable; Start once before the first Update; OnEnable/OnDisable on every
// activation change; OnDisable then OnDestroy when destroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    const std::string& name() const { return gameObject_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    // SendMessage delivery; return true when handled.
    virtual bool OnMessage(const std::string& message) { return false; }
    // The app went to the background (window minimised, page hidden) or
    // came back; delivered once per change to every started component.
    virtual void OnApplicationPause(bool paused) {}

    // Timed routines owned by this component: stopped when it is destroyed
    // or its object deactivated. Returns a handle another routine can await.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    GameObject* gameObject_ = nullptr;
    uint32_t listIndex_ = UINT32_MAX;  // slot in the engine's update list
    bool pendingBuild_ = false;       // hooks wait for the end of a build
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace swish
