#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BookingEventType.h"
#include "data/DataBookingItem.h"
#include "foundation/MoneyType.h"

namespace swish {

// The money ledger t_booking: one row per change of gems, coins or an item
// count. Append-only from the game's side; nothing is kept in memory.
class DataBooking {
public:
    static constexpr const char* TABLE_NAME = "t_booking";
    static constexpr const char* COL_ID = "id";
    static constexpr const char* COL_SERVER_ID = "server_id";
    static constexpr const char* COL_UID = "uid";
    static constexpr const char* COL_DEVICE = "device";
    static constexpr const char* COL_EVENT = "event";
    static constexpr const char* COL_TYPE = "type";
    static constexpr const char* COL_DELTA = "delta";
    static constexpr const char* COL_RESULT = "result";
    static constexpr const char* COL_NOTE = "note";
    static constexpr const char* COL_TIME = "time";
    static constexpr const char* COL_TIME_LOCAL = "time_local";
    static constexpr const char* COL_VERSION = "version";
    static constexpr const char* COL_CHECKSUM = "checksum";
    static constexpr const char* COL_TYPE_UID = "INT DEFAULT 0";
    static constexpr const char* COL_TYPE_DEVICE = "INT DEFAULT 0";
    static constexpr const char* COL_TYPE_TIME_LOCAL = "DATETIME DEFAULT '1970-01-01'";
    static const std::vector<std::string>& Keys();

    static DataBooking& getInstance();

    bool initTables();
    void initData() {}

    // Books one entry. True when the row was written (false only when the
    // save cannot be written; the caller's change must then not happen).
    bool Add(BookingEventType eventType, MoneyType moneyType, int64_t delta, int64_t result,
             const std::string& note);
    bool Add(int eventType, MoneyType moneyType, int64_t delta, int64_t result, const std::string& note);

    // The oldest owned entry not yet uploaded.
    std::optional<DataBookingItem> QueryOneForUpload();
    bool UpdateUidAndDeviceId(int64_t uid, int64_t deviceId);
    // Gives every entry not yet on the server to the account (uid,
    // deviceId): a new account of this device takes over what the one the
    // server no longer knows had not sent.
    bool MoveUnsentTo(int64_t uid, int64_t deviceId);
    bool UpdateServerId(int64_t id, int64_t serverId);
    // Removes uploaded entries whose both clocks are older than two days.
    bool DeleteUploaded();

    // "76_GEM_-30_170" and its SHA-1 in upper-case hex (40 digits).
    static std::string ChecksumText(int eventType, MoneyType moneyType, int64_t delta, int64_t result);
    static std::string Checksum(int eventType, MoneyType moneyType, int64_t delta, int64_t result);
    static std::string Sha1Hex(const std::string& text);
    static const char* MoneyTypeName(MoneyType t);

private:
    DataBooking() = default;
};

}  // namespace swish
