#pragma once
#include <cstdint>
#include <string>

namespace swish {

// Identity of an engine object: a slot in the engine's object table and the
// generation the slot had when the object took it. A destroyed object frees
// its slot and bumps the generation, so old ids stop resolving.
struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of GameObject and Component: registers itself in the object table for
// its lifetime so that Ref<T> can tell whether it is still alive.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId id() const { return id_; }
    // True once Destroy() was called on it (it still lives until frame end).
    bool isDestroyed() const { return destroyed_; }
    static Object* Resolve(ObjectId id);  // nullptr when gone

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;
    ObjectId id_;
    bool destroyed_ = false;
};

}  // namespace swish
