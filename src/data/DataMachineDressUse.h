#pragma once
#include <map>

#include "data/DataMachineDressUseItem.h"
#include "data/MachineDecalPosType.h"
#include "data/MachineDressType.h"

namespace swish {

// Colour and decals in use per machine: table t_pole_dress_use.
class DataMachineDressUse {
public:
    static DataMachineDressUse& getInstance();

    bool initTables();
    bool initData();

    // The stored id when above 0, else 1.
    int getDress(int poleId, MachineDressType type) const;
    int getColor(int poleId) const { return getDress(poleId, MachineDressType::COLOR); }
    // The stored decal id when above 0, else 0.
    int getDecal(int poleId, MachineDecalPosType type) const;
    bool isUsingDressSingle(int poleId, MachineDressType dressType) const;
    bool UseDressSingle(int poleId, MachineDressType dressType, bool use);
    bool Use(int poleId, MachineDressType type, int dressId);
    bool UseColor(int poleId, int dressId) { return Use(poleId, MachineDressType::COLOR, dressId); }
    bool UseDecal(int poleId, MachineDecalPosType type, int decalId);

    std::map<int, DataMachineDressUseItem> items;

private:
    DataMachineDressUse() = default;
};

}  // namespace swish
