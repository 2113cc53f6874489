#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace swish {

class Component;
class GameObject;
class Object;
class Scene;

// The hook calls of the object model in one place, so that the order rules
// (Awake/OnEnable at activation, Start before the first Update, deferred
// destruction with OnDisable then OnDestroy) are written once.
class Lifecycle {
public:
    static void Attached(Component* c);
    static void Detached(Component* c);  // from ~Component
    static void ActivationChanged(GameObject* root, bool nowActive);
    static void EnabledChanged(Component* c);
    static void BeginBuild();
    // Wakes the built tree; an exception from a hook goes to the caller.
    static void EndBuild();
    // Closes a build whose builder threw: no hooks run for what it made.
    static void AbandonBuild();

    static void MarkDestroyed(Object* target);
    static void DestroyAfter(GameObject* target, double gameSeconds);
    static void RunDelayedDestroys();
    static void FlushDestroyed();
    static void Unload(Scene& scene);
    static void KeepAcrossLoads(GameObject* obj);
    static void SetScene(GameObject* g, Scene* scene);

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunApplicationPause(bool paused);

private:
    static void AwakeAndEnable(Component* c, Engine::State& s);
    static void Disable(Component* c);
    static void CollectComponents(GameObject* g, std::vector<Component*>& out, bool activeOnly);
    static void CompactComponents();
};

}  // namespace swish
