/*
 * Holds item counts in a map loaded from t_item and writes changes back to the table. SetNum
 * replaces a count outright, while Add changes it by a delta and also books that change through
 * DataBooking. Both update the map only after a requested write has succeeded, so a refused save
 * leaves the count in memory as it was.
 */
#include "data/DataItems.h"

#include <algorithm>
#include <memory>

#include "data/DBController.h"
#include "data/DataStartup.h"
#include "data/DataBooking.h"
#include "data/SaveTransaction.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataItems> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataItems& DataItems::getInstance() {
    if (!g_instance) g_instance.reset(new DataItems());
    return *g_instance;
}

bool DataItems::initTables() {
    Log::Info("DataItems.initTables");
    return DBController::Exec("CREATE TABLE IF NOT EXISTS t_item (item INTEGER PRIMARY KEY, num INT DEFAULT 0)");
}

bool DataItems::initData() {
    Log::Info("DataItems.initData");
    items.clear();
    return DBController::Query("SELECT item, num FROM t_item", {}, [&](const DbRow& row) {
        if (!DataStartup::RowFits(row, {0, 1}, "t_item")) return;
        DataItem it{row.Int32Or(0, 0), row.Int32Or(1, 0)};
        items[it.itemId] = it;
    });
}

int32_t DataItems::getNum(int itemId) const {
    auto it = items.find(itemId);
    return it == items.end() ? 0 : it->second.num;
}

const DataItem* DataItems::getItem(int itemId) const {
    auto it = items.find(itemId);
    // The pointer leads into the map: it stays valid while other items are added or this count
    // changes, but not after initData clears the map or the instance is reset.
    return it == items.end() ? nullptr : &it->second;
}

bool DataItems::SetNum(int itemId, int32_t num, bool updateDb) {
    // Without updateDb just the map changes; neither the table nor RememberEntry is involved.
    if (updateDb) {
        const bool ok = items.count(itemId)
                            ? DBController::Exec("UPDATE t_item SET num=? WHERE item=?", {num, itemId})
                            : DBController::Exec("INSERT INTO t_item (item, num) values (?, ?)", {itemId, num});
        if (!ok) return false;
        SaveTransaction::RememberEntry(items, itemId);
    }
    items[itemId] = DataItem{itemId, num};
    return true;
}

bool DataItems::Add(int itemId, int32_t delta, BookingEventType eventType, const std::string& note) {
    return Add(itemId, delta, static_cast<int>(eventType), note);
}

bool DataItems::Add(int itemId, int32_t delta, int eventType, const std::string& note) {
    // The sum is taken in 64 bits so that it cannot overflow. A count of 2147483647 plus 1 gives
    // 2147483648, stored as 2147483647; a count of 2 with delta -5 is booked with result -3 and
    // stored as 0.
    const int64_t result = static_cast<int64_t>(getNum(itemId)) + delta;
    const int32_t stored = static_cast<int32_t>(std::clamp<int64_t>(result, 0, INT32_MAX));
    // The ledger row and the count land together; memory follows the save.
    const bool ok = DBController::InTransaction([&] {
        // A failed booking ends the work before the count is written, and the false result makes
        // Add fail as a whole.
        if (!DataBooking::getInstance().Add(eventType, MoneyType::ITEM, delta, result, note)) return false;
        return items.count(itemId)
                   ? DBController::Exec("UPDATE t_item SET num=? WHERE item=?", {stored, itemId})
                   : DBController::Exec("INSERT INTO t_item (item, num) values (?, ?)", {itemId, stored});
    });
    if (!ok) {
        Log::Error("DataItems.Add not saved for item " + std::to_string(itemId) + ": " + DBController::LastError());
        return false;
    }
    // The map still holds the old count here, because the lambda above changes nothing in memory.
    SaveTransaction::RememberEntry(items, itemId);
    items[itemId] = DataItem{itemId, stored};
    return true;
}

}  // namespace swish
