#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"

namespace swish {

class GenericDictionary;

// An event handler: a method bound to its owner. Two handlers are equal when
// owner and method are the same, so an owner can build a fresh DelegateNoti
// at removal time and still remove the registered one:
//   NotificationCenter::getInstance().Register(NotificationCenter::ITEM_ADD,
//       DelegateNoti(this, &LevelBooster::OnItemAdd));
// The bag may be null: many events are posted without one.
class DelegateNoti {
public:
    using Param = const GenericDictionary*;

    DelegateNoti() = default;

    template <class T>
    DelegateNoti(T* owner, void (T::*method)(Param)) : owner_(owner) {
        static_assert(sizeof(method) <= kMethodBytes, "method pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
        call_ = [owner, method](Param p) { (owner->*method)(p); };
        if constexpr (std::is_base_of_v<Object, T>) {
            ownerId_ = static_cast<const Object*>(owner)->id();
            ownerIsObject_ = true;
        }
    }

    void operator()(Param p) const { call_(p); }
    bool operator==(const DelegateNoti& o) const { return owner_ == o.owner_ && method_ == o.method_; }

    const void* owner() const { return owner_; }
    // False once an engine-object owner was destroyed; the bus then skips and
    // drops the handler instead of calling into freed memory.
    bool ownerAlive() const { return !ownerIsObject_ || Object::Resolve(ownerId_) != nullptr; }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    const void* owner_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    std::function<void(Param)> call_;
    ObjectId ownerId_{};
    bool ownerIsObject_ = false;
};

}  // namespace swish
