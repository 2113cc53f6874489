#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace swish {

// A class-wide list of handlers (the ball's throw/goal/miss, the machine
// replacement). Two registrations are equal when they name the same target
// object and the same member function; removing takes out the most recent
// equal one, so a handler added twice must be removed twice.
template <class... Args>
class SubscriberList {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Entry e;
        e.target = target;
        e.key = KeyOf(method);
        e.id = IdOf(target);
        e.serial = ++lastSerial_;
        e.call = [target, method](Args... a) { (target->*method)(a...); };
        entries_.push_back(std::move(e));
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        for (size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].target == target && entries_[i].key == key) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    // Calls every handler registered when the call starts; handlers that
    // unsubscribe (or whose object died) during the walk are skipped.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!StillRegistered(e)) continue;
            if (e.id.index != 0 && !Object::Resolve(e.id)) continue;
            e.call(args...);
        }
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target = nullptr;
        Key key{};
        ObjectId id;
        uint64_t serial = 0;  // tells equal registrations apart during a walk
        std::function<void(Args...)> call;
    };
    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T>
    static ObjectId IdOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(target)->id();
        else return ObjectId{};
    }
    bool StillRegistered(const Entry& e) const {
        for (auto& x : entries_)
            if (x.serial == e.serial) return true;
        return false;
    }
    std::vector<Entry> entries_;
    uint64_t lastSerial_ = 0;
};

}  // namespace swish
