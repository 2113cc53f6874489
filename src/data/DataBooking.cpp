/*
 * Writes the ledger rows of t_booking and later leads them through upload. Add stores a row with
 * server_id 0, QueryOneForUpload hands out the oldest such row that has an owner, UpdateServerId
 * marks it as sent, and DeleteUploaded removes it once it is old enough. Rows booked under uid 0
 * wait until UpdateUidAndDeviceId gives them an owner. The state lives in the table alone, so each
 * call goes to the database through DBController.
 */
#include "data/DataBooking.h"

#include <openssl/evp.h>

#include <memory>

#include "data/DBController.h"
#include "data/DataClock.h"
#include "data/DataPlayer.h"
#include "platform/engine/Device.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataBooking> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

// What an unparsable date reads as: the earliest date-time.
DateTime Earliest() { return *DateTime::FromParts(1, 1, 1); }
}  // namespace

DataBooking& DataBooking::getInstance() {
    if (!g_instance) g_instance.reset(new DataBooking());
    return *g_instance;
}

// QueryOneForUpload builds its column list from these names and then reads the row by the COL_
// constants, so a column read there must also be listed here.
const std::vector<std::string>& DataBooking::Keys() {
    static const std::vector<std::string> keys = {"id",    "server_id", "uid",        "device", "event",
                                                  "type",  "delta",     "result",     "time",   "time_local",
                                                  "note",  "version",   "checksum"};
    return keys;
}

bool DataBooking::initTables() {
    // An existing table is left as it is by IF NOT EXISTS, which is why the columns are also added
    // one by one below. The first failure stops the rest.
    bool ok = DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_booking (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id INT DEFAULT 0, uid INT "
        "DEFAULT 0, device INT DEFAULT 0, event INT, type INT, delta INT, result INT, note VARCHAR(128) DEFAULT '', "
        "time DATETIME DEFAULT '1970-01-01', time_local DATETIME DEFAULT '1970-01-01', version VARCHAR(16) NOT NULL, "
        "checksum VARCHAR(32))");
    // Saves of earlier releases lack these columns.
    ok = ok && DBController::addColumnIfNotExists(TABLE_NAME, COL_UID, COL_TYPE_UID);
    ok = ok && DBController::addColumnIfNotExists(TABLE_NAME, COL_DEVICE, COL_TYPE_DEVICE);
    ok = ok && DBController::addColumnIfNotExists(TABLE_NAME, COL_TIME_LOCAL, COL_TYPE_TIME_LOCAL);
    return ok;
}

// These names are part of the checksum text, so changing one changes the checksum of every later
// entry of that type. A value outside the enum reads as NONE.
const char* DataBooking::MoneyTypeName(MoneyType t) {
    switch (t) {
        case MoneyType::NONE: return "NONE";
        case MoneyType::GEM: return "GEM";
        case MoneyType::COIN: return "COIN";
        case MoneyType::ITEM: return "ITEM";
    }
    return "NONE";
}

std::string DataBooking::ChecksumText(int eventType, MoneyType moneyType, int64_t delta, int64_t result) {
    return std::to_string(eventType) + "_" + MoneyTypeName(moneyType) + "_" + std::to_string(delta) + "_" +
           std::to_string(result);
}

// Each byte becomes two digits, high half first: 0x3F gives 3 and then F. The result is empty when
// the digest fails.
std::string DataBooking::Sha1Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_sha1(), nullptr) != 1) return "";
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 0xf];
    }
    return out;
}

std::string DataBooking::Checksum(int eventType, MoneyType moneyType, int64_t delta, int64_t result) {
    return Sha1Hex(ChecksumText(eventType, moneyType, delta, result));
}

bool DataBooking::Add(BookingEventType eventType, MoneyType moneyType, int64_t delta, int64_t result,
                      const std::string& note) {
    return Add(static_cast<int>(eventType), moneyType, delta, result, note);
}

// The values must stay in the order of the column list. The id and server_id are left out: SQLite
// assigns the first, and the second defaults to 0, which marks the entry as not uploaded. Both
// clocks are stored because the server time may still be unset when the entry is booked.
bool DataBooking::Add(int eventType, MoneyType moneyType, int64_t delta, int64_t result, const std::string& note) {
    const DataPlayer& player = DataPlayer::getInstance();
    return DBController::Exec(
        "INSERT INTO t_booking (uid, device, event, type, delta, result, version, note, checksum, time, time_local) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {player.Uid(), player.DeviceId(), eventType, static_cast<int>(moneyType), delta, result, Device::appVersion(),
         note, Checksum(eventType, moneyType, delta, result), DataClock::ServerNow().ToString(),
         DataClock::LocalNow().ToString()});
}

// Returns nothing when no row qualifies and also when the query fails. The same row comes back on
// each call until UpdateServerId gives it a nonzero server id.
std::optional<DataBookingItem> DataBooking::QueryOneForUpload() {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < Keys().size(); ++i) sql += (i ? ", " : "") + Keys()[i];
    sql += " FROM t_booking WHERE server_id=0 AND uid>0 ORDER BY id LIMIT 1";
    std::optional<DataBookingItem> out;
    DBController::Query(sql, {}, [&](const DbRow& row) {
        DataBookingItem it;
        it.id = row.IntOr(COL_ID, 0);
        it.serverId = row.IntOr(COL_SERVER_ID, 0);
        it.uid = row.IntOr(COL_UID, 0);
        it.deviceId = row.IntOr(COL_DEVICE, 0);
        it.eventType = static_cast<BookingEventType>(row.Int32Or(COL_EVENT, 0));
        it.moneyType = static_cast<MoneyType>(row.Int32Or(COL_TYPE, 0));
        it.delta = row.IntOr(COL_DELTA, 0);
        it.result = row.IntOr(COL_RESULT, 0);
        // A date that does not parse becomes the earliest date-time, so a damaged one does not
        // hold back the entry.
        it.time = DateTime::ParseOr(row.Text(COL_TIME), Earliest());
        it.timeLocal = DateTime::ParseOr(row.Text(COL_TIME_LOCAL), Earliest());
        it.note = row.Text(COL_NOTE);
        it.version = row.Text(COL_VERSION);
        it.checksum = row.Text(COL_CHECKSUM);
        out = it;
    });
    return out;
}

// Only rows with both uid and device at 0 are claimed; rows that already belong to an account keep
// it. The checksum does not cover these two columns, so it stays valid.
bool DataBooking::UpdateUidAndDeviceId(int64_t uid, int64_t deviceId) {
    return DBController::Exec("UPDATE t_booking SET uid=?, device=? WHERE uid=0 AND device=0", {uid, deviceId});
}

// Unlike UpdateUidAndDeviceId, this also takes rows that already have an owner, as long as
// server_id is still 0.
bool DataBooking::MoveUnsentTo(int64_t uid, int64_t deviceId) {
    return DBController::Exec("UPDATE t_booking SET uid=?, device=? WHERE server_id=0", {uid, deviceId});
}

bool DataBooking::UpdateServerId(int64_t id, int64_t serverId) {
    return DBController::Exec("UPDATE t_booking SET server_id=? WHERE id=?", {serverId, id});
}

// Both columns are compared with a limit taken from the device clock. A row booked before the
// server clock was set carries a 1970 server time and passes the first test at once, so the local
// time is what keeps it for two days.
bool DataBooking::DeleteUploaded() {
    const std::string t = DataClock::LocalNow().AddDays(-2).ToString();
    return DBController::Exec("DELETE FROM t_booking WHERE server_id>0 AND time<? AND time_local<?", {t, t});
}

}  // namespace swish
