/*
 * Logs each mini-game play as a row and moves it through its upload states. Add opens a play at
 * upload 0, Update stores its results and state, and QueryOneForUpload hands out one waiting row
 * at a time. UpdateServerId takes a delivered row out of the normal queue, and DeleteUploaded
 * later clears it. The id returned by Add is what ties a play to all later updates.
 */
#include "data/DataMiniGame.h"

#include <memory>

#include "data/DBController.h"
#include "data/DataBooking.h"
#include "data/DataClock.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataMiniGame> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

// Stands in for a time that cannot be parsed; it sorts before any real start.
DateTime Earliest() { return *DateTime::FromParts(1, 1, 1); }
}  // namespace

DataMiniGame& DataMiniGame::getInstance() {
    if (!g_instance) g_instance.reset(new DataMiniGame());
    return *g_instance;
}

// QueryOneForUpload selects these columns and reads them back by name, so the order is free, but
// every column it reads must be listed.
const std::vector<std::string>& DataMiniGame::Keys() {
    static const std::vector<std::string> keys = {
        "id",         "server_id",   "uid",   "device", "level",  "score",      "stage",
        "boosters",   "inter_ad",    "revive_num", "revive_ad", "revive_gem", "revive_cant", "shoot",
        "goal",       "remain",      "ball_state", "note",  "replay", "start_time_local", "end_time_local",
        "start_time", "end_time",    "version", "checksum", "upload"};
    return keys;
}

bool DataMiniGame::initTables() {
    Log::Info("DataMiniGame.initTables");
    // The index is created only once the table exists. It is partial, covering just the rows with
    // upload=0, so Add finds the open plays of a level without going through the whole log.
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_mini_game (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id INT DEFAULT 0, uid "
        "INT DEFAULT 0, device INT DEFAULT 0, level INT NOT NULL, score INT DEFAULT 0, stage INT DEFAULT 0, boosters "
        "VARCHAR(32) DEFAULT '', inter_ad INT DEFAULT 0,revive_num INT DEFAULT 0,revive_ad INT DEFAULT 0,revive_gem "
        "INT DEFAULT 0,revive_cant INT DEFAULT 0,shoot INT DEFAULT 0,goal INT DEFAULT 0,remain INT DEFAULT "
        "0,ball_state INT DEFAULT 0,note VARCHAR(128) DEFAULT '', replay TEXT DEFAULT '',start_time_local DATETIME NOT "
        "NULL,end_time_local DATETIME DEFAULT '1970-01-01',start_time DATETIME DEFAULT '1970-01-01',end_time DATETIME "
        "DEFAULT '1970-01-01',version VARCHAR(16) NOT NULL, checksum VARCHAR(32),upload INT DEFAULT 0)") &&
           // As for the attempts: a new play closes the open ones of its game.
           DBController::Exec("CREATE INDEX IF NOT EXISTS t_mini_game_open ON t_mini_game (level) WHERE upload=0");
}

// Pass the exact texts stored in the row, as Add does; the same moment formatted differently gives
// another digest.
std::string DataMiniGame::Checksum(int level, const std::string& startLocal, const std::string& start) {
    return DataBooking::Sha1Hex(std::to_string(level) + "_" + startLocal + "_" + start);
}

// A failed query is not reported: the caller gets the rows read so far, perhaps none. In SQLite a
// negative cnt means no limit.
std::vector<DataMiniGameItem> DataMiniGame::queryLatestItems(int level, int cnt) {
    std::vector<DataMiniGameItem> out;
    DBController::Query(
        "SELECT id, stage, score, remain, revive_num, note, start_time FROM t_mini_game WHERE level=? ORDER BY id "
        "DESC LIMIT ?",
        {level, cnt}, [&](const DbRow& r) {
            // The indexes follow the order of the SELECT list, so both must change together.
            DataMiniGameItem it;
            it.id = r.IntOr(0, 0);
            it.stage = r.Int32Or(1, 0);
            it.score = r.Int32Or(2, 0);
            it.remain = r.Int32Or(3, 0);
            it.reviveNum = r.Int32Or(4, 0);
            it.note = r.Text(5);
            it.startTime = DateTime::ParseOr(r.Text(6), Earliest());
            out.push_back(it);
        });
    return out;
}

// Newest means the highest id, not the latest clock time, so turning the device clock back does
// not change which play is picked. A failed query also gives nullopt.
std::optional<DateTime> DataMiniGame::latestStartLocal(int level) {
    std::optional<DateTime> out;
    DBController::Query("SELECT start_time_local FROM t_mini_game WHERE level=? ORDER BY id DESC LIMIT 1", {level},
                        [&](const DbRow& r) { out = DateTime::ParseExact(r.Text(0)); });
    return out;
}

int64_t DataMiniGame::Add(int level, int32_t remain) {
    // Closing comes first, so that the new row is the only open play of its level. The closed rows
    // move from 0 to 1 and can then be picked for upload.
    if (!DBController::Exec("UPDATE t_mini_game SET upload=1 WHERE level=? AND upload=0", {level})) return 0;
    const DataPlayer& player = DataPlayer::getInstance();
    // Each clock is read and formatted once, so the checksum covers exactly the texts that go into
    // the row.
    const std::string start = DataClock::ServerNow().ToString();
    const std::string startLocal = DataClock::LocalNow().ToString();
    if (!DBController::Exec(
            "INSERT INTO t_mini_game (uid, device, level, remain, version, checksum, start_time, start_time_local) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {player.Uid(), player.DeviceId(), level, remain, Device::appVersion(), Checksum(level, startLocal, start),
             start, startLocal}))
        return 0;
    // Read straight after the INSERT, since another insert on the connection would replace it.
    // AUTOINCREMENT ids start at 1, which leaves 0 free to mean failure.
    return DBController::lastInsertId();
}

// The counters are totals that replace the stored ones; nothing is added up here.
bool DataMiniGame::Update(int64_t id, int32_t stage, int32_t score, const std::optional<std::string>& note,
                          const std::optional<std::string>& replay, int32_t upload, const Counters& c) {
    DBController::Pairs pairs = {{COL_STAGE, stage},
                                 {COL_SCORE, score},
                                 {COL_BOOSTERS, DataLevelsTry::boosterToStr(c.boosters)},
                                 {COL_INTER_AD, c.interAd},
                                 {COL_REVIVE_NUM, c.reviveNum},
                                 {COL_REVIVE_AD, c.reviveAd},
                                 {COL_REVIVE_GEM, c.reviveGem},
                                 {COL_REVIVE_CANT, c.reviveCant},
                                 {COL_SHOOT, c.shoot},
                                 {COL_GOAL, c.goal},
                                 {COL_REMAIN, c.remain}};
    // nullopt leaves the stored text alone, while an empty string overwrites it.
    if (note) pairs.emplace_back(COL_NOTE, *note);
    if (replay) pairs.emplace_back(COL_REPLAY, *replay);
    // Goes into the same call as the results, so a play marked 1 here already carries its
    // counters.
    pairs.emplace_back(COL_UPLOAD, upload);
    return DBController::updateValues(TABLE_NAME, {DbCondition::Eq(COL_ID, id)}, pairs);
}

// Changes the state alone. A row set to 2 is offered again by QueryOneForUpload until it is moved
// off 2, even if it has a server id.
bool DataMiniGame::UpdateUpload(int64_t id, int32_t upload) {
    return DBController::updateValues(TABLE_NAME, {DbCondition::Eq(COL_ID, id)}, {{COL_UPLOAD, upload}});
}

// Returns the oldest waiting play. With play 4 at state 1 and play 6 at state 2, play 4 comes
// first, and play 6 only after play 4 got its server id; until a row changes, the same one comes
// back. nullopt means nothing is waiting or the query failed.
std::optional<DataMiniGameItem> DataMiniGame::QueryOneForUpload() {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < Keys().size(); ++i) sql += (i ? ", " : "") + Keys()[i];
    // Plays marked for a second upload (2) go out whatever their owner.
    sql += " FROM t_mini_game WHERE uid>0 AND (server_id=0 AND upload=1) OR upload=2 ORDER BY id LIMIT 1";
    std::optional<DataMiniGameItem> out;
    DBController::Query(sql, {}, [&](const DbRow& r) {
        DataMiniGameItem it;
        it.id = r.IntOr(COL_ID, 0);
        it.serverId = r.IntOr(COL_SERVER_ID, 0);
        it.uid = r.IntOr(COL_UID, 0);
        it.deviceId = r.IntOr(COL_DEVICE, 0);
        it.level = r.Int32Or(COL_LEVEL, 0);
        it.score = r.Int32Or(COL_SCORE, 0);
        it.stage = r.Int32Or(COL_STAGE, 0);
        it.boosters = r.Text(COL_BOOSTERS);
        it.interAd = r.Int32Or(COL_INTER_AD, 0);
        it.reviveNum = r.Int32Or(COL_REVIVE_NUM, 0);
        it.reviveAd = r.Int32Or(COL_REVIVE_AD, 0);
        it.reviveGem = r.Int32Or(COL_REVIVE_GEM, 0);
        it.reviveCant = r.Int32Or(COL_REVIVE_CANT, 0);
        it.shoot = r.Int32Or(COL_SHOOT, 0);
        it.goal = r.Int32Or(COL_GOAL, 0);
        it.remain = r.Int32Or(COL_REMAIN, 0);
        it.ballState = r.Int32Or(COL_BALL_STATE, 0);
        it.note = r.Text(COL_NOTE);
        it.replay = r.Text(COL_REPLAY);
        it.startTimeLocal = DateTime::ParseOr(r.Text(COL_START_TIME_LOCAL), Earliest());
        it.endTimeLocal = DateTime::ParseOr(r.Text(COL_END_TIME_LOCAL), Earliest());
        it.startTime = DateTime::ParseOr(r.Text(COL_START_TIME), Earliest());
        it.endTime = DateTime::ParseOr(r.Text(COL_END_TIME), Earliest());
        it.version = r.Text(COL_VERSION);
        it.checksum = r.Text(COL_CHECKSUM);
        it.upload = r.Int32Or(COL_UPLOAD, 0);
        out = it;
    });
    return out;
}

// Gives plays logged without an account their owner. Until then their uid of 0 keeps them out of
// the upload at state 1.
bool DataMiniGame::UpdateUidAndDeviceId(int64_t uid, int64_t deviceId) {
    return DBController::Exec("UPDATE t_mini_game SET uid=?, device=? WHERE uid=0 AND device=0", {uid, deviceId});
}

// Deletes the very rows UpdateUidAndDeviceId would claim, so after this call there is nothing left
// to claim.
bool DataMiniGame::DeleteNonUid() { return DBController::Exec("DELETE FROM t_mini_game WHERE uid=0 AND device=0"); }

// An id above 0 ends the normal upload of the row and makes it eligible for DeleteUploaded.
bool DataMiniGame::UpdateServerId(int64_t id, int64_t serverId) {
    return DBController::Exec("UPDATE t_mini_game SET server_id=? WHERE id=?", {serverId, id});
}

bool DataMiniGame::DeleteUploaded() {
    // One device-clock limit is compared with both starts, and both must be older: started 49
    // hours ago by both clocks, a play goes; if either says 47, it stays. The comparison is on
    // text, so it relies on ToString sorting by time.
    const std::string t = DataClock::LocalNow().AddDays(-2).ToString();
    return DBController::Exec("DELETE FROM t_mini_game WHERE server_id>0 AND start_time<? AND start_time_local<?",
                              {t, t});
}

}  // namespace swish
