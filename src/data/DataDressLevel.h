#pragma once
#include <map>

#include "data/DataDressLevelItem.h"
#include "data/DressType.h"

namespace swish {

// Owned items per category and scene level: table t_dress_level, in memory.
class DataDressLevel {
public:
    static DataDressLevel& getInstance();

    bool initTables();
    // Loads the rows; each level of the catalogue's level-machine table also
    // owns its default machine (in memory only).
    bool initData();

    std::map<int, DataDressLevelItem>& getDressesByType(DressType type) { return items[type]; }
    DataDressLevelItem& getDressLevelItem(DressType type, int level);
    bool IsUnlocked(DressType type, int level, int cfgId) const;
    bool HasMachine(int cfgId, int level) const { return IsUnlocked(DressType::MACHINE, level, cfgId); }
    bool Unlock(DressType type, int level, int cfgId);

    std::map<DressType, std::map<int, DataDressLevelItem>> items;

private:
    DataDressLevel() = default;
};

}  // namespace swish
