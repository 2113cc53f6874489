#pragma once
#include <map>

#include "data/MachineDecalPosType.h"
#include "data/MachineDressType.h"

namespace swish {

// Colour and decals in use on one machine.
struct DataMachineDressUseItem {
    std::map<MachineDressType, int> dresses;
    std::map<MachineDecalPosType, int> decals;
};

}  // namespace swish
