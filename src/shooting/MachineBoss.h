#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace swish {

// A decorative boss figure on a machine.
class MachineBoss : public Component {
public:
    int32_t id = -1;
    int32_t GetId();
};

}  // namespace swish
