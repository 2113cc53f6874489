/*
 * Gives each engine object a slot in a process-wide table and turns an id back into a pointer only
 * while that object lives. The constructor claims a slot, reusing freed ones first, and Resolve
 * compares generations.
 */
#include "platform/engine/Object.h"

#include <vector>

namespace swish {

namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
// Leaked on purpose: objects may outlive static destruction order.
std::vector<Slot>& table() {
    static auto* t = new std::vector<Slot>(1);  // slot 0 is never live
    return *t;
}
std::vector<uint32_t>& freeSlots() {
    static auto* f = new std::vector<uint32_t>();
    return *f;
}
}  // namespace

Object::Object() {
    auto& t = table();
    auto& f = freeSlots();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(t.size());
        t.push_back({});
    }
    t[index].ptr = this;
    id_ = {index, t[index].generation};
}

Object::~Object() {
    auto& t = table();
    if (id_.index == 0 || id_.index >= t.size() || t[id_.index].ptr != this) return;
    Slot& s = t[id_.index];
    s.ptr = nullptr;
    // If slot 5 is at generation 1, this makes it 2, so id {5, 1} stays dead after reuse. Wrapping
    // skips 0, the default id's generation.
    if (++s.generation == 0) s.generation = 1;
    freeSlots().push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    auto& t = table();
    if (id.index == 0 || id.index >= t.size()) return nullptr;
    const Slot& s = t[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

}  // namespace swish
