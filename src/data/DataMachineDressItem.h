#pragma once
#include <map>
#include <vector>

#include "data/MachineDecalPosType.h"
#include "data/MachineDressType.h"

namespace swish {

// Owned colours and decals of one machine; both maps hold a list for every
// value of their enumeration from creation.
struct DataMachineDressItem {
    int machineId = 0;
    std::map<MachineDressType, std::vector<int>> dresses{
        {MachineDressType::NONE, {}}, {MachineDressType::COLOR, {}}, {MachineDressType::DECAL, {}}};
    std::map<MachineDecalPosType, std::vector<int>> decals{
        {MachineDecalPosType::NULL_POS, {}}, {MachineDecalPosType::BOARD, {}}, {MachineDecalPosType::POLE, {}}};
};

}  // namespace swish
