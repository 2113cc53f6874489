#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// One basket layout of a machine.
class BasketsSet : public Component {
public:
    int32_t id = -1;
    std::vector<Ref<GameObject>> baskets;
    const std::vector<Ref<GameObject>>& Baskets() const { return baskets; }
    // id, or the number after the last "_" of the object's name (cached).
    int32_t GetId();
};

}  // namespace swish
