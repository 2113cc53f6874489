#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class MeshRenderer;
class Material;

struct MachineColorConfigItem {
    int32_t id = 0;
    Color color;
};

// The machine's colour palette and the parts it paints.
class MachineColorsConfig : public Component {
public:
    std::vector<Ref<MeshRenderer>> renderers;
    std::shared_ptr<Material> colorMat;
    std::vector<MachineColorConfigItem> colors;
    // The colour with that id; the first colour when none has it.
    Color getColor(int32_t id) const;
};

}  // namespace swish
