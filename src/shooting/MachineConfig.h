#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace swish {

// The machine's id in the catalogue; its template is named "machine_" + id.
class MachineConfig : public Component {
public:
    int32_t machineId = 0;
};

}  // namespace swish
