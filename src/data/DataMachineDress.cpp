/*
 * Keeps the owned dresses and decals of each catalogue machine in a map backed by t_machine_dress,
 * where a row holds a whole id list for one machine and type, or for one machine and decal
 * position. initData needs the table and the machine catalogue; it loads the lists, then creates
 * missing rows and adds missing defaults. That preparation matters later, because Unlock rewrites
 * rows with UPDATE and never inserts them. HasDress and HasDecal answer from the map.
 */
#include "data/DataMachineDress.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/SaveTransaction.h"
#include "data/DataDress.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataMachineDress> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
}  // namespace

DataMachineDress& DataMachineDress::getInstance() {
    if (!g_instance) g_instance.reset(new DataMachineDress());
    return *g_instance;
}

bool DataMachineDress::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_machine_dress (machine INTEGER, type INTEGER, type_2 INTEGER DEFAULT 0, ids "
        "VARCHAR(1024) NOT NULL)");
}

bool DataMachineDress::initData() {
    Log::Info("DataMachineDress.initData");
    items.clear();
    // The catalogue decides which machines exist in memory. Rows of other machines are passed over
    // below, and Unlock refuses a machine without an entry.
    for (const auto& [id, name] : BSKGameConfig::MachinesCfg()) {
        DataMachineDressItem item;
        item.machineId = id;
        items[id] = item;
    }
    // These sets record which rows exist, which the lists cannot tell: a row whose text has no
    // usable id leaves an empty list, yet must not be inserted again.
    std::set<std::pair<int, int>> typeRows;   // (machine, type)
    std::set<std::pair<int, int>> decalRows;  // (machine, position)
    const bool read =
        DBController::Query("SELECT machine, type, type_2, ids FROM t_machine_dress", {}, [&](const DbRow& row) {
            const int machine = row.Int32Or(0, 0);
            const int type = row.Int32Or(1, 0);
            const int type2 = row.Int32Or(2, 0);
            auto it = items.find(machine);
            if (it == items.end()) {
                // A machine this build does not have: the row stays as it is.
                Log::Warning("DataMachineDress.initData no machine " + std::to_string(machine) + " in the catalogue");
                return;
            }
            const std::vector<int> ids = DataDress::ParseIds(row.Text(3));
            // For decals type_2 is the position and part of the key; for the other types it is not
            // looked at here.
            if (type == static_cast<int>(MachineDressType::DECAL)) {
                auto& list = it->second.decals[static_cast<MachineDecalPosType>(type2)];
                list.insert(list.end(), ids.begin(), ids.end());
                decalRows.insert({machine, type2});
            } else {
                auto& list = it->second.dresses[static_cast<MachineDressType>(type)];
                // Ids are appended, so several rows for the same machine and type merge into one
                // list.
                list.insert(list.end(), ids.begin(), ids.end());
                typeRows.insert({machine, type});
            }
        });
    // Stopping here matters: after a failed read, rows that do exist would look missing and be
    // inserted a second time.
    if (!read) return false;
    bool ok = true;
    for (auto& [machine, item] : items) {
        for (MachineDressType type : {MachineDressType::NONE, MachineDressType::COLOR}) {
            const int t = static_cast<int>(type);
            // The insert leaves type_2 at its default 0, which is the subType passed to Unlock
            // below. If it fails, the Unlock is skipped, as its UPDATE would find no row.
            if (!typeRows.count({machine, t}) &&
                !DBController::Exec("INSERT INTO t_machine_dress (machine, type, ids) VALUES (?, ?, ?)",
                                    {machine, t, "1"})) {
                ok = false;
                continue;
            }
            // A row just inserted is not in memory yet, so this also runs for it and puts the
            // default into the list. The &= still calls Unlock after an earlier failure, so one
            // bad row does not stop the rest.
            if (!Contains(item.dresses[type], DEFAULT_ID)) ok &= Unlock(machine, type, DEFAULT_ID, 0);
        }
        for (MachineDecalPosType pos : kAllDecalPositions) {
            const int p = static_cast<int>(pos);
            // The same repair per decal position. The 3 in the statement has to equal
            // MachineDressType::DECAL, because loading and Unlock use the enum's value.
            if (!decalRows.count({machine, p}) &&
                !DBController::Exec("INSERT INTO t_machine_dress (machine, type, type_2, ids) VALUES (?, 3, ?, ?)",
                                    {machine, p, "1"})) {
                ok = false;
                continue;
            }
            if (!Contains(item.decals[pos], DEFAULT_DECAL_ID))
                ok &= Unlock(machine, MachineDressType::DECAL, DEFAULT_DECAL_ID, p);
        }
    }
    Log::Info("DataMachineDress.initData End");
    return ok;
}

bool DataMachineDress::HasDress(int machineId, MachineDressType dressType, int dressId) const {
    // Decals are stored per position, which this method is not given; HasDecal takes it.
    if (dressType == MachineDressType::DECAL) {
        Log::Error("HasDress can't use with DECAL");
        return false;
    }
    // Tested before the machine is looked up, so the default dress counts as owned even for an
    // unknown machine.
    if (dressId == DEFAULT_ID) return true;
    auto it = items.find(machineId);
    if (it == items.end()) return false;
    auto l = it->second.dresses.find(dressType);
    return l != it->second.dresses.end() && Contains(l->second, dressId);
}

bool DataMachineDress::HasDecal(int machineId, MachineDecalPosType posType, int decalId) const {
    auto it = items.find(machineId);
    if (it == items.end()) return false;
    // Here the machine must exist first; after that an id of 0 or below counts as owned without a
    // list entry.
    if (decalId <= 0) return true;
    auto l = it->second.decals.find(posType);
    return l != it->second.decals.end() && Contains(l->second, decalId);
}

bool DataMachineDress::Unlock(int machineId, MachineDressType type, int cfgId, int subType) {
    auto it = items.find(machineId);
    if (it == items.end()) return false;
    // The list for a type other than DECAL ignores subType, but the UPDATE below matches on it.
    // Such rows are inserted with type_2 0, so callers have to pass 0 for them.
    std::vector<int>& list = type == MachineDressType::DECAL
                                 ? it->second.decals[static_cast<MachineDecalPosType>(subType)]
                                 : it->second.dresses[type];
    if (Contains(list, cfgId)) return true;
    // The change is built on a copy so that a failed write leaves the owned list alone. With [1,
    // 4] and cfgId 7, the row gets the ids 1, 4 and 7 first, and the list takes them over
    // afterwards.
    std::vector<int> next = list;
    next.push_back(cfgId);
    if (!DBController::Exec("UPDATE t_machine_dress SET ids=? WHERE type=? AND type_2=? AND machine=?",
                            {DataDress::JoinIds(next), static_cast<int>(type), subType, machineId}))
        return false;
    SaveTransaction::RememberEntry(items, machineId);
    list = std::move(next);
    return true;
}

}  // namespace swish
