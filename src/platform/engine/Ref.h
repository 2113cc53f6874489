#pragma once
#include "platform/engine/Object.h"

namespace swish {

// A typed handle to an engine object that reads as empty once the target is
// destroyed. Hold this, never a raw pointer, across frames or a co_await.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    T* get() const { return (ptr_ && Object::Resolve(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; id_ = {}; }
    ObjectId id() const { return id_; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace swish
