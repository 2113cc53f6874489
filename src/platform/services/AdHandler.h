#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/engine/Object.h"

namespace swish {

// What an ad event carries: the network's message for failures, the reward
// for an earned reward.
struct AdEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0;
};

// One subscriber of an ad event. A handler bound to an owner is skipped once
// that owner is destroyed, so an ad that outlives its scene never calls into
// a freed panel. Two handlers are the same (for removal) when owner and key
// match; Bind derives the key from the member function.
class AdHandler {
public:
    using Fn = std::function<void(const AdEventArgs&)>;

    AdHandler() = default;
    AdHandler(const Object* owner, std::string key, Fn fn)
        : owner_(owner ? owner->id() : ObjectId{}), hasOwner_(owner != nullptr),
          key_(std::move(key)), fn_(std::move(fn)) {}

    template <class T>
    static AdHandler Bind(T* owner, void (T::*method)()) {
        return AdHandler(owner, MethodKey(method), [owner, method](const AdEventArgs&) { (owner->*method)(); });
    }
    template <class T>
    static AdHandler Bind(T* owner, void (T::*method)(const AdEventArgs&)) {
        return AdHandler(owner, MethodKey(method), [owner, method](const AdEventArgs& a) { (owner->*method)(a); });
    }

    // False once the owner is destroyed (or queued for destruction).
    bool alive() const;
    bool sameAs(const AdHandler& o) const { return owner_ == o.owner_ && hasOwner_ == o.hasOwner_ && key_ == o.key_; }
    void operator()(const AdEventArgs& args) const { if (fn_) fn_(args); }
    const std::string& key() const { return key_; }

private:
    template <class M>
    static std::string MethodKey(M method) {
        std::string key = typeid(M).name();
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }

    ObjectId owner_;
    bool hasOwner_ = false;
    std::string key_;
    Fn fn_;
};

}  // namespace swish
