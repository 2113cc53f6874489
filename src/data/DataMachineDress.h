#pragma once
#include <map>

#include "data/DataMachineDressItem.h"
#include "data/MachineDecalPosType.h"
#include "data/MachineDressType.h"

namespace swish {

// Owned colours and decals per basket machine: table t_machine_dress.
class DataMachineDress {
public:
    static constexpr const char* COL_POLE = "machine";
    static constexpr const char* COL_TYPE = "type";
    static constexpr const char* COL_TYPE_2 = "type_2";
    static constexpr const char* COL_IDS = "ids";
    static constexpr int DEFAULT_ID = 1;
    static constexpr int DEFAULT_DECAL_ID = 0;
    static constexpr int SINGLE_ID = 2;

    static DataMachineDress& getInstance();

    bool initTables();
    // One item per machine of the catalogue; rows of machines the catalogue
    // does not know are left in the table and not loaded.
    bool initData();

    bool HasDress(int machineId, MachineDressType dressType, int dressId) const;
    bool HasColor(int machineId, int colorId) const { return HasDress(machineId, MachineDressType::COLOR, colorId); }
    bool HasDecal(int machineId, MachineDecalPosType posType, int decalId) const;
    bool Unlock(int machineId, MachineDressType type, int cfgId, int subType);
    bool UnlockColor(int machineId, int cfgId) { return Unlock(machineId, MachineDressType::COLOR, cfgId, 0); }
    bool UnlockDecal(int machineId, MachineDecalPosType decalType, int cfgId) {
        return Unlock(machineId, MachineDressType::DECAL, cfgId, static_cast<int>(decalType));
    }
    bool UnlockSingle(int machineId, MachineDressType dressType) { return Unlock(machineId, dressType, SINGLE_ID, 0); }

    std::map<int, DataMachineDressItem> items;

private:
    DataMachineDress() = default;
};

}  // namespace swish
