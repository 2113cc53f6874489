/*
 * Runs the component hooks and keeps the state that decides when each is due. Attached registers a
 * component, AwakeAndEnable wakes it at once or at the end of a build, RunStarts starts it, and
 * from then on the update walks reach it. Destruction takes two steps: MarkDestroyed flags and
 * queues, then FlushDestroyed runs the last hooks and frees. The flags awoken_, enabledCalled_ and
 * started_ on each component keep hooks paired and unrepeated, while the lists and counters are
 * shared through Engine::State.
 */
#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Component.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"

namespace swish {

namespace {
Engine::State& st() { return Engine::Get().internals(); }

// Marking an object leaves its components' own flags alone, so both must be asked.
bool Dead(const Component* c) { return c->isDestroyed() || c->gameObject()->isDestroyed(); }

// Marks a walk over a raw list of components, during which nothing may be
// freed at once (SceneManager::LoadNow falls back to a deferred load).
struct WalkGuard {
    // A counter, not a flag, because walks nest: a hook may activate another object, which starts
    // a walk of its own.
    Engine::State& s;
    explicit WalkGuard(Engine::State& st) : s(st) { ++s.hookWalks; }
    ~WalkGuard() { --s.hookWalks; }
};

}  // namespace

// Each hook re-checks its condition: an earlier hook of the same walk may
// have changed the world (deactivated, destroyed, disabled).
void Lifecycle::AwakeAndEnable(Component* c, Engine::State& s) {
    if (Dead(c) || !c->gameObject()->activeInHierarchy()) return;
    WalkGuard walk(s);
    if (!c->awoken_) {
        // Set before the call, so that an Awake which toggles its own object can't run a second
        // time.
        c->awoken_ = true;
        c->Awake();
    }
    // Asked again because Awake may have disabled, deactivated or destroyed the component. One
    // that is disabled still gets its Awake, but no OnEnable.
    if (c->enabled_ && !c->enabledCalled_ && !Dead(c) && c->gameObject()->activeInHierarchy()) {
        c->enabledCalled_ = true;
        if (!c->started_) s.startsPending = true;
        c->OnEnable();
    }
}

void Lifecycle::Disable(Component* c) {
    // OnDisable only answers an earlier OnEnable. The flag is cleared before the hook, so a nested
    // call does nothing.
    if (!c->enabledCalled_) return;
    WalkGuard walk(st());
    c->enabledCalled_ = false;
    c->OnDisable();
}

// activeOnly skips children that are inactive themselves (the root is
// always taken: it is the one whose flag just changed).
void Lifecycle::CollectComponents(GameObject* g, std::vector<Component*>& out, bool activeOnly) {
    for (auto& c : g->components_) out.push_back(c.get());
    for (size_t i = 0; i < g->children_.size(); ++i) {
        GameObject* ch = g->children_[i].get();
        if (!activeOnly || ch->activeSelf_) CollectComponents(ch, out, activeOnly);
    }
}

void Lifecycle::Attached(Component* c) {
    auto& s = st();
    // The remembered slot lets Detached clear its entry without a search.
    c->listIndex_ = static_cast<uint32_t>(s.components.size());
    s.components.push_back(c);
    if (s.buildDepth > 0) {
        c->pendingBuild_ = true;
        s.buildPending.push_back(c);
        return;
    }
    AwakeAndEnable(c, s);
}

void Lifecycle::Detached(Component* c) {
    if (!Engine::Exists()) return;
    auto& s = st();
    // The slot is compared as well, so an index that doesn't lead to this component clears nobody
    // else's entry. It is nulled rather than erased because walks go by index, and erasing would
    // shift later components.
    if (c->listIndex_ < s.components.size() && s.components[c->listIndex_] == c) {
        s.components[c->listIndex_] = nullptr;
        ++s.nullComponents;
    }
    s.routines.StopOwner(c->id());
}

void Lifecycle::ActivationChanged(GameObject* root, bool nowActive) {
    auto& s = st();
    std::vector<Component*> comps;
    // Only the part of the tree whose activity changed: children that are
    // inactive themselves were inactive before and stay so.
    CollectComponents(root, comps, true);
    WalkGuard walk(s);
    for (Component* c : comps) {
        // EndBuild will look at these and check their activity itself.
        if (c->pendingBuild_) continue;
        if (nowActive) {
            AwakeAndEnable(c, s);
        } else {
            // Checked per component, as an earlier OnDisable may have activated the tree again.
            if (!c->gameObject()->activeInHierarchy()) Disable(c);
            // Routines stop even for a component that was already disabled, for which Disable does
            // nothing.
            s.routines.StopOwner(c->id());
        }
    }
}

void Lifecycle::EnabledChanged(Component* c) {
    if (c->pendingBuild_ || Dead(c)) return;
    if (c->enabled_) {
        // A component not yet awoken waits for its object to become active, which then brings both
        // Awake and OnEnable.
        if (c->awoken_) AwakeAndEnable(c, st());
    } else {
        Disable(c);
    }
}

void Lifecycle::BeginBuild() { ++st().buildDepth; }

void Lifecycle::EndBuild() {
    auto& s = st();
    assert(s.buildDepth > 0 && "EndBuild without BeginBuild");
    // Builds nest, and only the outermost end goes on to run the hooks.
    if (s.buildDepth <= 0 || --s.buildDepth > 0) return;
    // The whole tree exists now: every Awake/OnEnable, in creation order.
    std::vector<Component*> list = std::move(s.buildPending);
    s.buildPending.clear();
    // All flags are cleared before the first hook; otherwise a hook that activates or enables a
    // later component would be ignored.
    for (Component* c : list) c->pendingBuild_ = false;
    WalkGuard walk(s);
    for (Component* c : list) AwakeAndEnable(c, s);
}

// Drops the waiting hooks. A component freed before it was ever awoken gets no OnDestroy either.
void Lifecycle::AbandonBuild() {
    auto& s = st();
    if (s.buildDepth <= 0 || --s.buildDepth > 0) return;
    for (Component* c : s.buildPending) c->pendingBuild_ = false;
    s.buildPending.clear();
}

void Lifecycle::MarkDestroyed(Object* target) {
    if (!target || target->destroyed_) return;
    auto& s = st();
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        // The whole subtree is marked, but only its top is queued, since freeing that frees the
        // rest.
        std::vector<GameObject*> stack{g};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyed_ = true;
            for (auto& c : o->components_) s.routines.StopOwner(c->id());
            for (auto& ch : o->children_) stack.push_back(ch.get());
        }
    } else {
        target->destroyed_ = true;
        // A remembered answer would let GetComponent go on returning the destroyed component.
        if (auto* c = dynamic_cast<Component*>(target); c && c->gameObject_) c->gameObject_->ForgetLookups();
        s.routines.StopOwner(target->id());
    }
    // Ids are queued, not pointers, so an object that is freed earlier simply resolves to null.
    s.destroyQueue.push_back(target->id());
}

void Lifecycle::DestroyAfter(GameObject* target, double gameSeconds) {
    auto& s = st();
    s.delayedDestroys.push_back({target->id(), s.time + gameSeconds});
}

void Lifecycle::RunDelayedDestroys() {
    auto& s = st();
    if (s.delayedDestroys.empty()) return;
    // Entries not yet due stay in front and the due ones gather behind, both in the order
    // requested. The margin absorbs rounding: an entry at 12.5 is already due when the clock reads
    // 12.4999999999.
    auto due = std::stable_partition(s.delayedDestroys.begin(), s.delayedDestroys.end(),
                                     [&](const Engine::State::DelayedDestroy& d) { return d.at > s.time + 1e-9; });
    std::vector<Engine::State::DelayedDestroy> now(due, s.delayedDestroys.end());
    s.delayedDestroys.erase(due, s.delayedDestroys.end());
    for (auto& d : now) MarkDestroyed(Object::Resolve(d.target));
}

void Lifecycle::FlushDestroyed() {
    auto& s = st();
    WalkGuard walk(s);
    // OnDestroy may destroy more; those go in the same flush. The bound only
    // stops a pair of objects that keep destroying each other's replacements.
    for (int round = 0; round < 64 && !s.destroyQueue.empty(); ++round) {
        // The queue is taken out first, so that whatever the hooks destroy lands in a fresh one
        // for the next round. Anything left after the last round waits for the next flush.
        std::vector<ObjectId> queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (ObjectId id : queue) {
            Object* o = Object::Resolve(id);
            if (!o) continue;  // went with a parent already
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                std::vector<Component*> comps;
                CollectComponents(g, comps, false);
                // Every OnDisable in the tree runs before the first OnDestroy, so no OnDestroy
                // meets a sibling or child still enabled from before.
                for (Component* c : comps) Disable(c);
                for (Component* c : comps)
                    if (c->awoken_ && Object::Resolve(c->id())) {
                        c->awoken_ = false;
                        c->OnDestroy();
                    }
                if (!Object::Resolve(id)) continue;
                // The owner is looked up after the hooks, as they may have moved the object.
                // Erasing it there frees its whole subtree.
                auto& owner = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
                auto it = std::find_if(owner.begin(), owner.end(), [g](auto& p) { return p.get() == g; });
                if (it != owner.end()) owner.erase(it);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Disable(c);
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
                // Read before the erase, after which c is gone.
                GameObject* owner = c->gameObject_;
                auto& list = owner->components_;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
                owner->ForgetLookups();
            }
        }
    }
    // Compacts only when it pays: 100 nulls among 300 entries do (400 > 300), among 500 they
    // don't.
    if (s.nullComponents > 64 && s.nullComponents * 4 > s.components.size()) CompactComponents();
}

// Frees at once, without the destroy queue. Ids of this scene's objects still queued resolve to
// null at the next flush.
void Lifecycle::Unload(Scene& scene) {
    WalkGuard walk(st());
    std::vector<Component*> comps;
    for (size_t i = 0; i < scene.roots_.size(); ++i) CollectComponents(scene.roots_[i].get(), comps, false);
    for (Component* c : comps) Disable(c);
    for (Component* c : comps)
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    scene.roots_.clear();
}

void Lifecycle::SetScene(GameObject* g, Scene* scene) {
    g->scene_ = scene;
    for (auto& ch : g->children_) SetScene(ch.get(), scene);
}

void Lifecycle::KeepAcrossLoads(GameObject* obj) {
    auto& s = st();
    // Only roots sit in a scene's own list, so the tree is moved by its top.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == s.persistent.get()) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [root](auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> keep = std::move(*it);
    from.erase(it);
    s.persistent->roots_.push_back(std::move(keep));
    SetScene(root, s.persistent.get());
}

// Turns A, null, B into A, B and sets B's index from 2 to 1. It must not run during an index walk
// over the list, which would then skip components.
void Lifecycle::CompactComponents() {
    auto& s = st();
    auto& list = s.components;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[r]->listIndex_ = static_cast<uint32_t>(w);
        list[w++] = list[r];
    }
    list.resize(w);
    s.nullComponents = 0;
}

void Lifecycle::RunStarts() {
    auto& s = st();
    if (!s.startsPending) return;
    // Cleared before the walk, so that a component enabled by some Start can ask for another pass.
    s.startsPending = false;
    // The size is read afresh each turn, so components added by a Start are started in this same
    // pass.
    for (size_t i = 0; i < s.components.size(); ++i) {
        Component* c = s.components[i];
        // One that is skipped while disabled isn't lost: enabling it sets startsPending again.
        if (!c || c->started_ || !c->enabledCalled_ || Dead(c)) continue;
        c->started_ = true;
        c->Start();
    }
}

// Walks a size snapshot: components added during the walk join the next one.
#define SWISH_WALK(HOOK)                                                          \
    auto& s = st();                                                               \
    size_t n = s.components.size();                                               \
    for (size_t i = 0; i < n; ++i) {                                              \
        Component* c = s.components[i];                                           \
        if (!c || !c->enabledCalled_ || !c->started_ || Dead(c)) continue;        \
        c->HOOK;                                                                  \
    }

// A component gets no update before its Start has run. Each slot is read anew by index, so a hook
// may add components even if the list reallocates, and cleared slots are passed over.
void Lifecycle::RunFixedUpdate() { SWISH_WALK(FixedUpdate()) }
void Lifecycle::RunUpdate() { SWISH_WALK(Update()) }
void Lifecycle::RunLateUpdate() { SWISH_WALK(LateUpdate()) }

void Lifecycle::RunApplicationPause(bool paused) { SWISH_WALK(OnApplicationPause(paused)) }

#undef SWISH_WALK

}  // namespace swish
