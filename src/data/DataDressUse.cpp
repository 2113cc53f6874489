/*
 * Keeps the chosen item per category and level in a map that mirrors t_dress_use. initTables must
 * precede initData, which rebuilds the map. Use writes the table and then the map; getDress reads
 * the map and replaces absent or unusable ids with defaults at the moment of the call, so those
 * defaults are not stored.
 */
#include "data/DataDressUse.h"

#include <memory>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/SaveTransaction.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataDressUse> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataDressUse& DataDressUse::getInstance() {
    if (!g_instance) g_instance.reset(new DataDressUse());
    return *g_instance;
}

bool DataDressUse::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_dress_use (type INTEGER, level INTEGER, dress_id INTEGER NOT NULL)");
}

bool DataDressUse::initData() {
    items.clear();
    return DBController::Query("SELECT type, level, dress_id FROM t_dress_use", {}, [&](const DbRow& row) {
        const DressType type = static_cast<DressType>(row.Int32Or(0, 0));
        DataDressUseItem& item = getDressUseItem(type);
        // If two rows share type and level, the one read last wins.
        item.levels[row.Int32Or(1, 0)] = row.Int32Or(2, 0);
    });
}

DataDressUseItem& DataDressUse::getDressUseItem(DressType type) {
    auto it = items.find(type);
    if (it == items.end()) it = items.emplace(type, DataDressUseItem{type, {}}).first;
    return it->second;
}

int DataDressUse::DefaultMachine(int level) {
    if (const LevelMachineConfig* m = BSKGameConfig::GetDefaultLevelMachineCfg(level)) return m->id;
    return BSKGameConfig::FallbackMachineId();
}

int DataDressUse::getDress(DressType type, int level) const {
    int id = 0;
    auto it = items.find(type);
    if (it != items.end()) {
        auto l = it->second.levels.find(level);
        // With levels {0: 4, 3: 7}, level 3 gives 7 and level 5 falls back to 4. The fallback
        // depends on the entry being absent: an exact entry holding 0 does not reach level 0 but
        // goes on to the category default.
        if (l == it->second.levels.end()) l = it->second.levels.find(0);
        if (l != it->second.levels.end()) id = l->second;
    }
    if (type == DressType::MACHINE) {
        // The catalogue is checked on each call, so a saved machine that has left it is replaced
        // by the level's default while its stored id stays untouched.
        if (id <= 0 || !BSKGameConfig::MachinesCfg().count(id)) return DefaultMachine(level);
        return id;
    }
    if (id > 0) return id;
    switch (type) {
        case DressType::BALL:
        case DressType::NET: return 1;
        default: return 0;
    }
}

bool DataDressUse::Use(DressType type, int level, int dressId) {
    DataDressUseItem& item = getDressUseItem(type);
    // getDress of the item gives 0 both for a missing level and for a stored 0, so presence is
    // tested separately. Otherwise choosing 0 for a level without a row would return true and
    // write nothing.
    const bool stored = item.levels.count(level) > 0;
    if (stored && item.getDress(level) == dressId) return true;
    // Whether a row exists decides between insert and update, so that a row
    // never doubles and an update never misses.
    const bool ok =
        stored ? DBController::Exec("UPDATE t_dress_use SET dress_id=? WHERE type=? AND level=?",
                                    {dressId, static_cast<int>(type), level})
               : DBController::Exec("INSERT INTO t_dress_use (type, level, dress_id) VALUES (?, ?, ?)",
                                    {static_cast<int>(type), level, dressId});
    if (!ok) return false;
    // Reached only after the write has worked, and placed before the assignment so that the entry
    // still has its previous choice.
    SaveTransaction::RememberEntry(items, type);
    item.levels[level] = dressId;
    return true;
}

}  // namespace swish
