/*
 * Writes, reads and clears the attempt log, whose rows carry their own state: upload 0 is an open
 * attempt, upload 1 with server_id 0 waits for sending, and a positive server_id marks it as sent.
 * Insert opens a row and returns the id that UpdateBoosters and UpdateResult need.
 * QueryOneForUpload then hands out waiting rows, UpdateServerId takes them off the queue, and
 * DeleteUploaded removes them. Since no copy is kept in memory, each step works directly on the
 * table.
 */
#include "data/DataLevelsTry.h"

#include <memory>

#include "data/DBController.h"
#include "data/DataClock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataLevelsTry> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

// Stands in for a time text that does not parse. The year 1 keeps it distinct from the 1970-01-01
// that the columns have by default.
DateTime Earliest() { return *DateTime::FromParts(1, 1, 1); }

// A statistics value as the integer the column stores.
int64_t StatValue(const std::map<std::string, std::string>& stat, const std::string& key, bool required) {
    auto it = stat.find(key);
    if (it == stat.end()) {
        if (required) Log::Warning("DataLevelsTry.UpdateResult missing statistic " + key);
        return 0;
    }
    // A value that is present but not a number is logged even when the statistic is optional; the
    // required flag matters only for a missing key.
    auto v = DbRow::ParseInt(it->second);
    if (!v) {
        Log::Warning("DataLevelsTry.UpdateResult statistic " + key + " is not a number: " + it->second);
        return 0;
    }
    return *v;
}
}  // namespace

DataLevelsTry& DataLevelsTry::getInstance() {
    if (!g_instance) g_instance.reset(new DataLevelsTry());
    return *g_instance;
}

const std::vector<std::string>& DataLevelsTry::Keys() {
    // The order is a contract with QueryOneForUpload, which selects these columns and reads them
    // back by position. A column added, removed or moved here needs the same change there.
    static const std::vector<std::string> keys = {
        "id",   "server_id", "level", "pass",   "score",  "boosters",         "inter_ad",       "revive_num",
        "revive_ad", "revive_gem", "revive_cant", "shoot", "goal", "remain", "gem", "coin", "start_time_local",
        "end_time_local", "start_time", "end_time", "replay", "sum", "ver", "upload"};
    return keys;
}

bool DataLevelsTry::initTables() {
    // level, start_time_local and ver are NOT NULL without a default, so Insert has to supply
    // them; the other columns can wait for later updates.
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_level_try (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id INT DEFAULT 0, level "
        "INT NOT NULL, pass INT DEFAULT 0, score INT DEFAULT 0, boosters STRING DEFAULT '', inter_ad INT DEFAULT "
        "0,revive_num INT DEFAULT 0,revive_ad INT DEFAULT 0,revive_gem INT DEFAULT 0,revive_cant INT DEFAULT 0,shoot "
        "INT DEFAULT 0,goal INT DEFAULT 0,remain INT DEFAULT 0,gem INT DEFAULT 0,coin INT DEFAULT 0,start_time_local "
        "DATETIME NOT NULL,end_time_local DATETIME DEFAULT '1970-01-01',start_time DATETIME DEFAULT "
        "'1970-01-01',end_time DATETIME DEFAULT '1970-01-01',replay STRING DEFAULT '',sum STRING DEFAULT '',ver "
        "STRING NOT NULL,upload int DEFAULT 0)") &&
           // Each new attempt closes the open ones: without this the whole
           // log is read (saves of earlier releases get it at their next start).
           DBController::Exec("CREATE INDEX IF NOT EXISTS t_level_try_open ON t_level_try (upload) WHERE upload=0");
}

int64_t DataLevelsTry::Insert(int level) {
    // An attempt left open by a play that never finished becomes uploadable.
    if (!DBController::Exec("UPDATE t_level_try SET upload=1 WHERE upload=0")) return 0;
    // The new row takes upload 0 from the column default. It must come after the closing update,
    // which would otherwise close this attempt as well; in this order it is the one open row.
    if (!DBController::Exec(
            "INSERT INTO t_level_try (level, start_time_local, start_time, ver) VALUES (?, ?, ?, ?)",
            {level, DataClock::LocalNow().ToString(), DataClock::ServerNow().ToString(), Device::appVersion()}))
        return 0;
    // Generated ids start at 1, which leaves 0 free to report failure. The id has to be read
    // before another insert replaces it.
    return DBController::lastInsertId();
}

std::string DataLevelsTry::boosterToStr(const std::map<int32_t, int32_t>& boosters) {
    std::string out;
    // The map runs in ascending id order, so equal boosters give equal text. For {5: 2, 3: 1, 4:
    // 0} the loop writes 3, skips 4 and appends 5~2, giving "3,5~2".
    for (const auto& [id, count] : boosters) {
        if (count < 1) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(id);
        if (count != 1) out += "~" + std::to_string(count);
    }
    return out;
}

bool DataLevelsTry::UpdateBoosters(int64_t id, const std::map<int32_t, int32_t>& boosters) {
    // The text is replaced, not extended, so the caller passes all boosters of the attempt each
    // time.
    return DBController::Exec("UPDATE t_level_try SET boosters=? WHERE id=?", {boosterToStr(boosters), id});
}

// The result and upload=1 go into one statement, so a row closed here is not offered for upload
// with half its values. An id of 0 from a failed Insert matches no row.
bool DataLevelsTry::UpdateResult(int64_t id, int32_t pass, int32_t score, int32_t gem, int32_t coin,
                                 const std::map<std::string, std::string>& stat, const std::string& replay) {
    // The replay is not stored.
    return DBController::Exec(
        "UPDATE t_level_try SET pass=?, score=?, inter_ad=?, revive_num=?, revive_ad=?, revive_gem=?, revive_cant=?, "
        "shoot=?, goal=?, remain=?, gem=?, coin=?, end_time_local=?, end_time=?, upload=1 WHERE id=?",
        {pass, score, StatValue(stat, KEY_NAME_INTER_AD, true), StatValue(stat, KEY_NAME_REVIVE_NUM, true),
         StatValue(stat, KEY_NAME_REVIVE_AD, true), StatValue(stat, KEY_NAME_REVIVE_GEM, true),
         StatValue(stat, KEY_NAME_REVIVE_CANT, true), StatValue(stat, KEY_NAME_SHOOT, true),
         StatValue(stat, KEY_NAME_GOAL, true), StatValue(stat, KEY_NAME_REMAIN, false), gem, coin,
         DataClock::LocalNow().ToString(), DataClock::ServerNow().ToString(), id});
}

std::optional<DataLevelTry> DataLevelsTry::QueryOneForUpload() {
    // Picks the waiting row with the lowest id, so attempts go out in the order they were made.
    // Reading does not mark the row: the same one comes back until UpdateServerId stores a nonzero
    // id. Without a waiting row the result is empty.
    std::string sql = "SELECT ";
    for (size_t i = 0; i < Keys().size(); ++i) sql += (i ? ", " : "") + Keys()[i];
    sql += " FROM t_level_try WHERE server_id=0 AND upload=1 ORDER BY id LIMIT 1";
    std::optional<DataLevelTry> out;
    DBController::Query(sql, {}, [&](const DbRow& r) {
        DataLevelTry t;
        // The index advances once per field, so these reads follow Keys() exactly, from id at 0 to
        // upload at 23. Skipping or swapping one would shift the later fields onto wrong columns.
        int i = 0;
        t.id = r.IntOr(i++, 0);
        t.serverId = r.IntOr(i++, 0);
        t.level = r.Int32Or(i++, 0);
        t.pass = r.Int32Or(i++, 0);
        t.score = r.Int32Or(i++, 0);
        t.boosters = r.Text(i++);
        t.interAd = r.Int32Or(i++, 0);
        t.reviveNum = r.Int32Or(i++, 0);
        t.reviveAd = r.Int32Or(i++, 0);
        t.reviveGem = r.Int32Or(i++, 0);
        t.reviveCant = r.Int32Or(i++, 0);
        t.shoot = r.Int32Or(i++, 0);
        t.goal = r.Int32Or(i++, 0);
        t.remain = r.Int32Or(i++, 0);
        t.gem = r.Int32Or(i++, 0);
        t.coin = r.Int32Or(i++, 0);
        t.startTimeLocal = DateTime::ParseOr(r.Text(i++), Earliest());
        t.endTimeLocal = DateTime::ParseOr(r.Text(i++), Earliest());
        t.startTime = DateTime::ParseOr(r.Text(i++), Earliest());
        t.endTime = DateTime::ParseOr(r.Text(i++), Earliest());
        t.replay = r.Text(i++);
        t.checksum = r.Text(i++);
        t.ver = r.Text(i++);
        t.shouldUpload = r.IntOr(i++, 0) > 0;
        out = t;
    });
    return out;
}

bool DataLevelsTry::UpdateServerId(int64_t id, int64_t serverId) {
    // A positive serverId takes the row out of the upload queue and lets DeleteUploaded remove it;
    // 0 would leave it waiting.
    return DBController::Exec("UPDATE t_level_try SET server_id=? WHERE id=?", {serverId, id});
}

bool DataLevelsTry::DeleteUploaded() {
    // Both conditions count: an open attempt, or a closed one without a server id, stays in the
    // table.
    return DBController::Exec("DELETE FROM t_level_try WHERE upload=1 AND server_id>0");
}

}  // namespace swish
