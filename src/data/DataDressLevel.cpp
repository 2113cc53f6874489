/*
 * Keeps a nested map, category to level to owned ids, in step with t_dress_level, which has one
 * row per stored item. initTables has to come before initData, which empties the map, fills it
 * from the rows and then adds the catalogue's default machines. From then on IsUnlocked answers
 * from the map alone, while Unlock writes the row first and touches the map once that has worked.
 */
#include "data/DataDressLevel.h"

#include <algorithm>
#include <memory>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/SaveTransaction.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataDressLevel> g_instance;
// The callback destroys the instance: references taken from getInstance earlier dangle after it,
// and the next call builds an empty object that needs initData again.
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
}  // namespace

DataDressLevel& DataDressLevel::getInstance() {
    if (!g_instance) g_instance.reset(new DataDressLevel());
    return *g_instance;
}

bool DataDressLevel::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_dress_level (type INTEGER NOT NULL,level INTEGER DEFAULT 0,cfg_id INTEGER NOT "
        "NULL)");
}

bool DataDressLevel::initData() {
    items.clear();
    const bool ok = DBController::Query("SELECT type, level, cfg_id FROM t_dress_level", {}, [&](const DbRow& row) {
        const DressType type = static_cast<DressType>(row.Int32Or(0, 0));
        getDressLevelItem(type, row.Int32Or(1, 0)).ids.push_back(row.Int32Or(2, 0));
    });
    // Each level owns its default machine without a row of its own.
    for (int level : BSKGameConfig::LevelMachinesOrder()) {
        const LevelMachineConfig* m = BSKGameConfig::GetDefaultLevelMachineCfg(level);
        if (!m) continue;
        auto& ids = getDressLevelItem(DressType::MACHINE, level).ids;
        // A default machine may also have a stored row; the check keeps its id from being listed
        // twice.
        if (!Contains(ids, m->id)) ids.push_back(m->id);
    }
    return ok;
}

DataDressLevelItem& DataDressLevel::getDressLevelItem(DressType type, int level) {
    auto& byLevel = items[type];
    auto it = byLevel.find(level);
    if (it == byLevel.end()) it = byLevel.emplace(level, DataDressLevelItem{level, {}}).first;
    return it->second;
}

bool DataDressLevel::IsUnlocked(DressType type, int level, int cfgId) const {
    auto t = items.find(type);
    if (t == items.end()) return false;
    auto l = t->second.find(level);
    return l != t->second.end() && Contains(l->second.ids, cfgId);
}

bool DataDressLevel::Unlock(DressType type, int level, int cfgId) {
    // An owned item succeeds without a write. This covers default machines too, so they get no row
    // here.
    if (IsUnlocked(type, level, cfgId)) return true;
    if (!DBController::Exec("INSERT INTO t_dress_level (type, level, cfg_id) VALUES (?, ?, ?)",
                            {static_cast<int>(type), level, cfgId}))
        return false;
    // The entry is handed over before push_back, while it still holds the old list.
    SaveTransaction::RememberEntry(items, type);
    getDressLevelItem(type, level).ids.push_back(cfgId);
    return true;
}

}  // namespace swish
