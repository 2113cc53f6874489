#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace swish {

class Component;
class Scene;

// A node of the scene graph. Owned by its parent (or by its scene when it is
// a root); owns its components. Destroy() is deferred to the end of the frame.
class GameObject : public Object {
public:
    // Creates an object in the active scene (under parent when given). Its
    // components' Awake/OnEnable run as they are added, unless the engine is
    // building a scene or template, in which case they run when the whole tree
    // exists (see Engine::BeginBuild).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Moves this object under newParent (nullptr: scene root). With
    // worldPositionStays the world pose is kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Direct child by name, or a path "a/b/c" of children.
    GameObject* FindChild(const std::string& nameOrPath) const;
    // First descendant (depth first, this excluded) with that name.
    GameObject* FindInDescendants(const std::string& name, bool includeInactive = true) const;
    Scene* scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // The first live component of type T. The answers of the last few types
    // asked for are kept until a component is added or destroyed here: the
    // UI asks the same objects the same questions every frame.
    template <class T>
    T* GetComponent() const {
        const void* key = &kTypeKey<T>;
        for (const auto& e : lookups_)
            if (e.key == key) return static_cast<T*>(e.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) {
                found = t;
                break;
            }
        Remember(key, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a named message to every enabled component of this object
    // (Component::OnMessage), as "DoStartGame" reaches the mode controller.
    void SendMessage(const std::string& message);

    // Scene-wide lookups over the loaded scenes (active objects only, as Unity).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Lifecycle;
    void AttachComponent(std::unique_ptr<Component> c);
    static bool Alive(const Component* c);  // not destroyed on its own
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    template <class T>
    static inline constexpr char kTypeKey = 0;  // its address names T
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;  // a T*, as GetComponent<T> returns it
    };
    void Remember(const void* key, void* found) const {
        lookups_[nextLookup_] = {key, found};
        nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kLookups);
    }
    // Components were added, destroyed or removed.
    void ForgetLookups() const {
        for (auto& e : lookups_) e = {};
    }
    static constexpr int kLookups = 4;
    mutable Lookup lookups_[kLookups];
    mutable uint8_t nextLookup_ = 0;

    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    friend class Transform;
    uint64_t transformVersion_ = 0;
};

// Destroys an object or component at the end of this frame (OnDisable, then
// OnDestroy, children first-to-last as Unity).
void Destroy(Object* target);
inline void Destroy(GameObject* target) { Destroy(static_cast<Object*>(target)); }
// Destroys after a delay in seconds of game time.
void Destroy(GameObject* target, float delaySeconds);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* root);

}  // namespace swish
