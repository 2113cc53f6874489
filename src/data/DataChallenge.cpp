/*
 * Keeps the challenge list in step between t_daily_challenge and the items vector. initData fills
 * the vector from the table, and Insert, Post, Claim and DeleteAll each write the table first and
 * touch memory only after the write succeeded. The read methods look at memory alone, so
 * initTables and initData have to run before them.
 */
#include "data/DataChallenge.h"

#include <memory>

#include "data/DBController.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataChallenge> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataChallenge& DataChallenge::getInstance() {
    if (!g_instance) g_instance.reset(new DataChallenge());
    return *g_instance;
}

bool DataChallenge::initTables() {
    const bool ok = DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_daily_challenge (id INTEGER PRIMARY KEY, type INT, cfg_id INT, condition INT "
        "DEFAULT 0, target INT, progress INT DEFAULT 0, claim_idx INT DEFAULT 0, reward_gem INT)");
    // Saves of earlier releases lack the condition column.
    return ok && DBController::addColumnIfNotExists(TABLE_NAME, COL_CONDITION, COL_TYPE_CONDITION);
}

bool DataChallenge::initData() {
    // Clearing first keeps a second load from doubling the entries.
    items.clear();
    return DBController::Query(
        "SELECT id, type, cfg_id, condition, target, progress, claim_idx, reward_gem FROM t_daily_challenge ORDER BY "
        "id ASC",
        {}, [&](const DbRow& row) {
            // Columns are read by position, so these indexes must follow the order of the SELECT
            // list.
            DataChallengeItem it;
            it.id = row.IntOr(0, 0);
            it.type = static_cast<ChallengeType>(row.Int32Or(1, 0));
            it.cfgId = row.Int32Or(2, 0);
            it.condition = row.Int32Or(3, 0);
            it.target = row.Int32Or(4, 0);
            it.progress = row.Int32Or(5, 0);
            it.claimIdx = row.Int32Or(6, 0);
            it.rewardGem = row.Int32Or(7, 0);
            items.push_back(it);
        });
}

// The pointer leads into the vector: Insert, initData and DeleteAll can invalidate it, so it
// should not be kept. An unknown id gives null.
const DataChallengeItem* DataChallenge::getItem(int64_t id) const {
    for (const auto& it : items)
        if (it.id == id) return &it;
    return nullptr;
}

// Claimed challenges count too, and one with target 0 counts from the start.
int DataChallenge::getFinishedItemsNum() const {
    int n = 0;
    for (const auto& it : items)
        if (it.progress >= it.target) ++n;
    return n;
}

int DataChallenge::Insert(ChallengeType type, int32_t cfgId, int32_t target, int32_t rewardGem, int32_t condition) {
    int changes = 0;
    if (!DBController::Exec(
            "INSERT INTO t_daily_challenge (type, cfg_id, condition, target, reward_gem) VALUES (?, ?, ?, ?, ?)",
            {static_cast<int>(type), cfgId, condition, target, rewardGem}, &changes))
        return 0;
    DataChallengeItem it;
    // Must be read before any other insert runs, or the entry would take a foreign id. progress
    // and claimIdx stay 0, matching the column defaults.
    it.id = DBController::lastInsertId();
    it.type = type;
    it.cfgId = cfgId;
    it.condition = condition;
    it.target = target;
    it.rewardGem = rewardGem;
    items.push_back(it);
    return changes;
}

void DataChallenge::Post(ChallengeType type, int32_t cfgId, int32_t val, ChallengeConditionType condType,
                         int32_t condition) {
    for (auto& it : items) {
        if (it.type != type) continue;
        // A challenge with cfgId 0 accepts a result for any cfgId.
        if (it.cfgId != 0 && it.cfgId != cfgId) continue;
        // The posted condition is measured against the challenge's own. With 10 in the challenge,
        // LE lets 8 through and skips 12, while GE does the reverse; NONE compares nothing.
        if (condType == ChallengeConditionType::LE && it.condition < condition) continue;
        if (condType == ChallengeConditionType::GE && condition < it.condition) continue;
        if (condType == ChallengeConditionType::EQ && condition != it.condition) continue;
        // val replaces the progress and is not added to it, and progress never falls: at 5, a
        // posted 3 is ignored and a 7 gives 7.
        if (val < it.progress) continue;
        // A refused save leaves this challenge as it was and goes on with the next.
        if (!DBController::Exec("UPDATE t_daily_challenge SET progress=? WHERE id=?", {val, it.id})) continue;
        it.progress = val;
    }
}

bool DataChallenge::Claim(int64_t id, int idx) {
    for (auto& it : items) {
        if (it.id != id) continue;
        // A second claim fails here, so a caller that pays out on true pays once.
        if (it.claimIdx != 0) return false;
        if (!DBController::Exec("UPDATE t_daily_challenge SET claim_idx=? WHERE id=?", {1, id})) return false;
        it.claimIdx = 1;
        return true;
    }
    return false;
}

bool DataChallenge::DeleteAll() {
    if (!DBController::Exec("DELETE FROM t_daily_challenge")) return false;
    items.clear();
    return true;
}

}  // namespace swish
