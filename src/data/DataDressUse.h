#pragma once
#include <map>

#include "data/DataDressUseItem.h"
#include "data/DressType.h"

namespace swish {

// Item in use per category and scene level: table t_dress_use, in memory.
class DataDressUse {
public:
    static DataDressUse& getInstance();

    bool initTables();
    bool initData();

    // The stored id for (type, level), else for level 0; a missing or
    // non-positive id gives the category's default (BALL and NET 1, MACHINE
    // the catalogue's machine of the level, others 0). A MACHINE id that
    // names no machine of the catalogue also gives the machine default.
    int getDress(DressType type, int level) const;
    DataDressUseItem& getDressUseItem(DressType type);
    bool Use(DressType type, int level, int dressId);

    // The catalogue's default machine of a level, else the first machine
    // template's id (0 when there is none).
    static int DefaultMachine(int level);

    std::map<DressType, DataDressUseItem> items;

private:
    DataDressUse() = default;
};

}  // namespace swish
