/*
 * Builds and edits the tree of game objects and answers searches over it. An object made by Create
 * sits in a single owning list, its parent's children_ or its scene's roots_, and tree edits move
 * that unique_ptr from list to list or within one. Whatever touches components, such as
 * activation, attaching and destroying, is handed to Lifecycle, which decides the hooks to run.
 * Tree edits therefore finish their links first and call Lifecycle's activation hooks last, so
 * that hooks see a consistent tree.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {
Engine::State& st() { return Engine::Get().internals(); }

// Depth first over active objects of the loaded scenes; stops when f says so.
bool WalkActive(GameObject* g, const std::function<bool(GameObject*)>& f) {
    // An inactive or destroyed object hides its whole subtree. As walks start at the roots, any
    // object that reaches f is active in the hierarchy too.
    if (!g->activeSelf() || g->isDestroyed()) return false;
    if (f(g)) return true;
    for (size_t i = 0; i < g->children().size(); ++i)
        if (WalkActive(g->children()[i].get(), f)) return true;
    return false;
}
void WalkScenes(const std::function<bool(GameObject*)>& f) {
    auto& s = st();
    // The active scene comes first, so it wins when both scenes hold a match.
    for (Scene* sc : {s.active.get(), s.persistent.get()}) {
        if (!sc) continue;
        for (size_t i = 0; i < sc->roots().size(); ++i)
            if (WalkActive(sc->roots()[i].get(), f)) return;
    }
}
}  // namespace

// Without a parent there must be an active scene, as the new root goes straight into its list.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto& s = st();
    auto g = std::make_unique<GameObject>();
    GameObject* raw = g.get();
    raw->name = name;
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // MarkDestroyed has already walked the parent's subtree and won't see a child added later,
        // so the child takes over the mark here. It is then freed along with the parent.
        raw->destroyed_ = parent->isDestroyed();
        parent->children_.push_back(std::move(g));
    } else {
        raw->scene_ = s.active.get();
        s.active->roots_.push_back(std::move(g));
    }
    return raw;
}

GameObject::~GameObject() {
    // Components go before children, as they may look at their children.
    ForgetLookups();
    components_.clear();
    children_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// Compares the state in the hierarchy, not just the flag: under an inactive parent both was and
// now are false, so the flag is stored and no hook runs.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was != now && Engine::Exists()) Lifecycle::ActivationChanged(this, now);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starting at newParent itself also refuses making an object its own parent. A cycle would cut
    // the subtree off from its scene and make the upward walks endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("GameObject.SetParent refused: " + newParent->name + " is inside " + name);
            return;
        }
    // World pose and activity are read under the old parent, before the link changes.
    Vector3 wp = transform.position();
    Quaternion wr = transform.rotation();
    Vector3 ws = transform.lossyScale();
    bool was = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    assert(it != from.end());
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = newParent;
    // Moving to the root keeps the current scene, so a child in the persistent scene becomes a
    // root there and not in the active one.
    Scene* target = newParent ? newParent->scene_ : scene_;
    if (newParent) newParent->children_.push_back(std::move(self));
    else scene_->roots_.push_back(std::move(self));
    if (target != scene_) Lifecycle::SetScene(this, target);
    ++transformVersion_;

    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        Vector3 ps = newParent ? newParent->transform.lossyScale() : Vector3::one();
        // Local scale is world scale over the parent's world scale: 2 under a parent of 4 gives
        // 0.5. On an axis where the parent has 0, the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    bool now = activeInHierarchy();
    if (was != now && Engine::Exists()) Lifecycle::ActivationChanged(this, now);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0, as clamp requires.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts after the removal: moving A to 2 in A B C D leaves B C D, then gives B C A
    // D.
    list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// For "a/b" the first pass finds child a and the second looks for b below it. Only the first child
// of each name is followed, with no return to a later namesake. Inactive children match as well.
GameObject* GameObject::FindChild(const std::string& nameOrPath) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = nameOrPath.find('/', start);
        std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) { next = ch.get(); break; }
        if (!next || slash == std::string::npos) return const_cast<GameObject*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

GameObject* GameObject::FindInDescendants(const std::string& n, bool includeInactive) const {
    for (auto& ch : children_) {
        // Skips the child with all below it. Activity of this object and its ancestors is not
        // considered.
        if (!includeInactive && !ch->activeSelf_) continue;
        if (ch->name == n) return ch.get();
        if (auto* g = ch->FindInDescendants(n, includeInactive)) return g;
    }
    return nullptr;
}

// Destroying an object doesn't mark its components, so GetComponent still finds them on an object
// awaiting its end.
bool GameObject::Alive(const Component* c) { return !c->isDestroyed(); }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Must come before Attached: Awake may run in there, and a remembered "none" for this type
    // would hide the new component from it.
    ForgetLookups();
    Lifecycle::Attached(raw);
}

void GameObject::SendMessage(const std::string& message) {
    // Handlers may add or destroy components, which would upset a loop over components_ itself.
    // The refs are checked again just before each call.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    bool handled = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (c && !c->isDestroyed() && c->enabled() && c->OnMessage(message)) handled = true;
    }
    if (!handled) Log::Warning("GameObject.SendMessage " + message + " has no receiver on " + name);
}

GameObject* GameObject::Find(const std::string& n) {
    GameObject* found = nullptr;
    size_t slash = n.find('/');
    if (slash == std::string::npos) {
        WalkScenes([&](GameObject* g) { return g->name == n ? (found = g, true) : false; });
        return found;
    }
    // "a/b/c": a root named a, then the path of children.
    std::string root = n.substr(0, slash), rest = n.substr(slash + 1);
    auto& s = st();
    for (Scene* sc : {s.active.get(), s.persistent.get()}) {
        if (!sc) continue;
        // Tries each matching root in turn, so a root whose path fails or ends at an inactive
        // object doesn't end the search.
        for (auto& r : sc->roots())
            if (r->name == root && r->activeSelf() && !r->isDestroyed())
                if (GameObject* g = r->FindChild(rest); g && g->activeInHierarchy()) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    GameObject* found = nullptr;
    WalkScenes([&](GameObject* g) { return g->tag == t ? (found = g, true) : false; });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    WalkScenes([&](GameObject* g) {
        if (g->tag == t) out.push_back(g);
        // Never stops the walk, so that all matches are collected.
        return false;
    });
    return out;
}

void Destroy(Object* target) {
    if (!target || !Engine::Exists()) return;
    Lifecycle::MarkDestroyed(target);
}

void Destroy(GameObject* target, float delaySeconds) {
    if (!target || !Engine::Exists()) return;
    // A delay of zero or less marks the object right away, as the plain Destroy does.
    if (delaySeconds <= 0) Lifecycle::MarkDestroyed(target);
    else Lifecycle::DestroyAfter(target, delaySeconds);
}

// A child may be passed too: its topmost ancestor is kept, with the whole tree.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !Engine::Exists()) return;
    Lifecycle::KeepAcrossLoads(obj);
}

}  // namespace swish
