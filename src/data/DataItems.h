#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "data/BookingEventType.h"
#include "data/DataItem.h"

namespace swish {

// Booster counts: table t_item, in memory.
class DataItems {
public:
    static constexpr const char* TABLE_NAME = "t_item";

    static DataItems& getInstance();

    bool initTables();
    bool initData();

    int32_t getNum(int itemId) const;
    const DataItem* getItem(int itemId) const;
    // Sets the count (stored when updateDb); false when the save refused it.
    bool SetNum(int itemId, int32_t num, bool updateDb = true);
    // Books the change (result = count + delta, not clamped) and stores
    // max(0, count + delta), both in one transaction.
    bool Add(int itemId, int32_t delta, BookingEventType eventType, const std::string& note = "");
    bool Add(int itemId, int32_t delta, int eventType, const std::string& note = "");

    std::map<int, DataItem> items;

private:
    DataItems() = default;
};

}  // namespace swish
