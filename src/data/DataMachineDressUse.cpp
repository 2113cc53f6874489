/*
 * Keeps the colour and decals applied to each machine, with the items map in memory mirroring the
 * rows of t_pole_dress_use. The table must exist before initData refills the map; after that the
 * getters answer from memory alone. Use and UseDecal write the row first and the map second, and
 * they take an entry in the map as proof that its row exists.
 */
#include "data/DataMachineDressUse.h"

#include <memory>

#include "data/DBController.h"
#include "data/SaveTransaction.h"
#include "data/DataMachineDress.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataMachineDressUse> g_instance;
// The callback drops the instance, so the next getInstance builds one with an empty map that needs
// initData again.
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
constexpr int kDecal = static_cast<int>(MachineDressType::DECAL);
}  // namespace

DataMachineDressUse& DataMachineDressUse::getInstance() {
    if (!g_instance) g_instance.reset(new DataMachineDressUse());
    return *g_instance;
}

bool DataMachineDressUse::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_pole_dress_use (pole INT, type INT, type_2 INT DEFAULT 0, dress_id INT NOT "
        "NULL)");
}

bool DataMachineDressUse::initData() {
    Log::Info("DataMachineDressUse.initData");
    items.clear();
    return DBController::Query("SELECT pole, type, type_2, dress_id FROM t_pole_dress_use", {}, [&](const DbRow& row) {
        const int pole = row.Int32Or(0, 0);
        const int type = row.Int32Or(1, 0);
        Log::Info("DataMachineDressUse.initData read " + std::to_string(pole));
        DataMachineDressUseItem& item = items[pole];
        // type_2 counts only for decal rows, where it holds the position. If two rows share a key,
        // the one read last wins.
        if (type == kDecal)
            item.decals[static_cast<MachineDecalPosType>(row.Int32Or(2, 0))] = row.Int32Or(3, 0);
        else
            item.dresses[static_cast<MachineDressType>(type)] = row.Int32Or(3, 0);
    });
}

int DataMachineDressUse::getDress(int poleId, MachineDressType type) const {
    auto it = items.find(poleId);
    if (it == items.end()) return DataMachineDress::DEFAULT_ID;
    auto d = it->second.dresses.find(type);
    return d != it->second.dresses.end() && d->second > 0 ? d->second : DataMachineDress::DEFAULT_ID;
}

int DataMachineDressUse::getDecal(int poleId, MachineDecalPosType type) const {
    auto it = items.find(poleId);
    if (it == items.end()) return DataMachineDress::DEFAULT_DECAL_ID;
    auto d = it->second.decals.find(type);
    return d != it->second.decals.end() && d->second > 0 ? d->second : DataMachineDress::DEFAULT_DECAL_ID;
}

bool DataMachineDressUse::isUsingDressSingle(int poleId, MachineDressType dressType) const {
    return getDress(poleId, dressType) == DataMachineDress::SINGLE_ID;
}

bool DataMachineDressUse::UseDressSingle(int poleId, MachineDressType dressType, bool use) {
    // Switching off selects DEFAULT_ID, whatever id was in use before the single dress.
    return Use(poleId, dressType, use ? DataMachineDress::SINGLE_ID : DataMachineDress::DEFAULT_ID);
}

bool DataMachineDressUse::Use(int poleId, MachineDressType type, int dressId) {
    // A machine without a row reads as DEFAULT_ID, so choosing 1 there succeeds without writing
    // anything, while going from 2 back to 1 does write.
    if (dressId == getDress(poleId, type)) return true;
    DataMachineDressUseItem& item = items[poleId];
    // The table has no unique key to upsert on, so the map decides between UPDATE and INSERT. With
    // a map that was not loaded, this would add a second row for the same dress.
    const bool stored = item.dresses.count(type) > 0;
    const bool ok = stored ? DBController::Exec("UPDATE t_pole_dress_use SET dress_id=? WHERE type=? AND pole=?",
                                                {dressId, static_cast<int>(type), poleId})
                           : DBController::Exec("INSERT INTO t_pole_dress_use (pole, type, dress_id) VALUES (?, ?, ?)",
                                                {poleId, static_cast<int>(type), dressId});
    if (!ok) return false;
    // Must come before the assignment: a rollback then restores the old entry. Otherwise the map
    // could claim a row the rollback removed, and the next call would update nothing.
    SaveTransaction::RememberEntry(items, poleId);
    item.dresses[type] = dressId;
    return true;
}

// Works like Use, but type stays kDecal and type_2 tells the positions apart. Id 0 on a stored
// decal keeps its row, which getDecal then reads as no decal, and a later choice updates that same
// row.
bool DataMachineDressUse::UseDecal(int poleId, MachineDecalPosType type, int decalId) {
    if (decalId == getDecal(poleId, type)) return true;
    DataMachineDressUseItem& item = items[poleId];
    const bool stored = item.decals.count(type) > 0;
    const int pos = static_cast<int>(type);
    const bool ok =
        stored ? DBController::Exec("UPDATE t_pole_dress_use SET dress_id=? WHERE type=? AND type_2=? AND pole=?",
                                    {decalId, kDecal, pos, poleId})
               : DBController::Exec("INSERT INTO t_pole_dress_use (pole, type, type_2, dress_id) VALUES (?, ?, ?, ?)",
                                    {poleId, kDecal, pos, decalId});
    if (!ok) return false;
    SaveTransaction::RememberEntry(items, poleId);
    item.decals[type] = decalId;
    return true;
}

}  // namespace swish
