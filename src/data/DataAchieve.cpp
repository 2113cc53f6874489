/*
 * Keeps achievement progress in the items map and in t_achieve. initTables must run before
 * initData, and initData before Post, because Post changes only kinds already loaded. Reads are
 * answered from the map alone, and each change goes to the table first, so a failed write leaves
 * the map as it was.
 */
#include "data/DataAchieve.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataStartup.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataAchieve> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataAchieve& DataAchieve::getInstance() {
    if (!g_instance) g_instance.reset(new DataAchieve());
    return *g_instance;
}

bool DataAchieve::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_achieve (id INTEGER PRIMARY KEY, progress INT DEFAULT 0, claim_idx INT DEFAULT "
        "0)");
}

bool DataAchieve::initData() {
    items.clear();
    if (!DBController::Query("SELECT id, progress, claim_idx FROM t_achieve", {}, [&](const DbRow& row) {
            if (!DataStartup::RowFits(row, {0, 1, 2}, "t_achieve")) return;
            DataAchieveItem it;
            it.type = static_cast<AchieveType>(row.Int32Or(0, 0));
            it.progress = row.Int32Or(1, 0);
            it.claimIdx = row.Int32Or(2, 0);
            items[it.type] = it;
        }))
        return false;
    // Kinds new to the catalogue get a zero row here, while loaded kinds that the catalogue lacks
    // stay in the map. A repeated run finds the rows and inserts nothing.
    for (const AchieveConfig& cfg : BSKGameConfig::AchievesConfig()) {
        if (items.count(cfg.type)) continue;
        if (!DBController::Exec("INSERT INTO t_achieve (id, progress, claim_idx) VALUES (?, 0, 0)",
                                {static_cast<int>(cfg.type)}))
            return false;
        items[cfg.type] = DataAchieveItem{cfg.type, 0, 0};
    }
    return true;
}

const DataAchieveItem* DataAchieve::getItem(AchieveType type) const {
    auto it = items.find(type);
    return it == items.end() ? nullptr : &it->second;
}

// With progress 10, a BIG kind takes 12 and ignores 8, a SMALL kind takes 8 and ignores 12, and a
// SUM kind given 5 goes to 15. A kind that is not in the catalogue or not loaded changes nothing
// and still returns true.
bool DataAchieve::Post(AchieveType type, int32_t valOrDelta) {
    bool ok = true;
    for (const AchieveConfig& cfg : BSKGameConfig::AchievesConfig()) {
        if (cfg.type != type) continue;
        auto it = items.find(type);
        if (it == items.end()) continue;
        DataAchieveItem& item = it->second;
        int64_t next = item.progress;
        switch (cfg.countType) {
            case AchieveCountType::BIG:
                if (valOrDelta > item.progress) next = valOrDelta;
                break;
            case AchieveCountType::SMALL:
                if (valOrDelta < item.progress) next = valOrDelta;
                break;
            case AchieveCountType::SUM:
                // Added in 64 bits so that the clamp below can hold the total at 2147483647
                // instead of overflowing.
                next = static_cast<int64_t>(item.progress) + valOrDelta;
                break;
        }
        if (cfg.countType != AchieveCountType::SUM && next == item.progress) continue;
        const int32_t stored = static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
        if (!DBController::Exec("UPDATE t_achieve SET progress=? WHERE id=?", {stored, static_cast<int>(type)})) {
            ok = false;
            continue;
        }
        item.progress = stored;
    }
    return ok;
}

}  // namespace swish
