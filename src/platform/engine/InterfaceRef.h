#pragma once
#include <cstddef>

#include "platform/engine/Object.h"

namespace swish {

// A handle to an interface that an engine object implements, for a lower
// layer that must reach the object above it without naming its class. Reads
// as empty once the implementing object is destroyed, as Ref does.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // T is the implementer: an engine object that derives from I.
    template <class T>
    InterfaceRef(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    I* get() const { return (ptr_ && Object::Resolve(id_)) ? ptr_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; id_ = {}; }

private:
    I* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace swish
