/*
 * Holds the player's profile, purse, experience and best scores in memory, backed by one t_player
 * row per key. After initTables, initData must succeed before anything is changed, because most
 * setters only update rows that it has created. A setter writes the row first and touches its
 * field only on success. Coins and gems both go through AddMoney, which books every change in the
 * ledger, while mini-game play times are set in memory only.
 */
#include "data/DataPlayer.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataBooking.h"
#include "data/DataClock.h"
#include "data/DataStartup.h"
#include "data/SaveTransaction.h"
#include "foundation/MiniGameMode.h"
#include "foundation/NotificationCenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"

namespace swish {

namespace {
std::unique_ptr<DataPlayer> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });

// The balances are 64-bit fields but stop at 2147483647, since initData accepts only 32-bit values
// for the purse and would report a larger one as damage.
constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();

// A field changed inside an open SaveTransaction gets its old value back
// when the scope rolls back.
template <typename T>
void Remember(T& field) {
    // Call it before assigning, while the field still holds the value to restore.
    SaveTransaction::RememberValue(field);
}

// Keys whose value lives in the val column (the others keep 0 there).
bool IsNumericKey(const std::string& name) {
    // Decides which unreadable values stop initData; a key not listed here is loaded as 0 instead.
    for (const char* key : {DataPlayer::COL_GEM, DataPlayer::COL_COIN, DataPlayer::COL_BEST_ARCADE,
                            DataPlayer::COL_BEST_TIME, DataPlayer::COL_BEST_DUNK, DataPlayer::COL_UID,
                            DataPlayer::COL_AVATAR, DataPlayer::COL_EXP, DataPlayer::COL_DEVICE_ID})
        if (name == key) return true;
    return false;
}

// Text for the log; a level outside the enumeration is printed as its number.
std::string ModeName(int level) {
    switch (static_cast<MiniGameMode>(level)) {
        case MiniGameMode::DUNK: return "DUNK";
        case MiniGameMode::DROP: return "DROP";
        case MiniGameMode::PINBALL: return "PINBALL";
        case MiniGameMode::ROULETTE: return "ROULETTE";
        case MiniGameMode::SCRATCH: return "SCRATCH";
    }
    return std::to_string(level);
}
}  // namespace

DataPlayer& DataPlayer::getInstance() {
    if (!g_instance) g_instance.reset(new DataPlayer());
    return *g_instance;
}

DateTime DataPlayer::MaxDateTime() { return *DateTime::FromParts(9999, 12, 31, 23, 59, 59); }

// Gives "u" and five to eight digits, such as u12345. Nothing here checks whether the name is
// taken.
std::string DataPlayer::RandName() { return "u" + std::to_string(Random::Range(10000, 99999999)); }

bool DataPlayer::initTables() {
    // UNIQUE keeps one row per key and is what the ON CONFLICT clause in RegKeySum depends on.
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_player (name VARCHAR(128) NOT NULL UNIQUE, val INT DEFAULT 0, str VARCHAR(128) "
        "DEFAULT '')");
}

bool DataPlayer::initData() {
    // Rows are collected and checked before anything is inserted or assigned, so a damaged table
    // leaves both the table and the fields as they were.
    std::map<std::string, int64_t> vals;
    std::map<std::string, std::string> strs;
    std::string bad;
    if (!DBController::Query("SELECT name, val, str FROM t_player", {}, [&](const DbRow& row) {
            const std::string name = row.Text(0);
            // The server's ids are 64-bit; the purse and progress 32-bit.
            const bool wide = name == COL_UID || name == COL_DEVICE_ID;
            // Every value is read as 64-bit, then dropped if its key is a narrow one and it does
            // not fit 32 bits: 3000000000 loads as a uid but counts as damage for coins. Only the
            // first bad key is kept for the report.
            std::optional<int64_t> val = row.Int64(1);
            if (!wide && !row.Int32(1)) val.reset();
            // A number read as 0 would be written over the stored value.
            if (!val && IsNumericKey(name) && bad.empty())
                bad = "t_player value of '" + name + "' is not a whole number: '" + row.Text(1) + "'";
            vals[name] = val.value_or(0);
            strs[name] = row.Text(2);
        }))
        return false;
    if (!bad.empty()) {
        DataStartup::ReportDamage(bad);
        return false;
    }
    // A purse that is gone while its ledger is not: the table was lost, and a
    // new profile would hide what the player had.
    for (const auto& [key, type] : {std::pair<const char*, MoneyType>{COL_COIN, MoneyType::COIN}, {COL_GEM, MoneyType::GEM}}) {
        if (vals.count(key)) continue;
        // No bookings means the purse never existed, and the defaults below may create it. A
        // failed count stops the start rather than passing for zero.
        int64_t booked = 0;
        if (!DBController::Query("SELECT COUNT(*) FROM t_booking WHERE type=?", {static_cast<int64_t>(type)},
                                 [&](const DbRow& row) { booked = row.IntOr(0, 0); }))
            return false;
        if (booked > 0) {
            DataStartup::ReportDamage(std::string("t_player has no '") + key + "' balance while the ledger holds " +
                                      std::to_string(booked) + " entries of it");
            return false;
        }
    }

    // Computed once, whether used or not.
    const std::string randName = RandName();
    const std::string createNow = DataClock::LocalNow().ToString();
    struct Default {
        const char* key;
        int32_t val;
        std::string str;
    };
    // These are the values of a new profile; the 100 coins are inserted without a ledger row.
    // COL_REG_KEY_SUM is left out, so its row may be absent until RegKeySum creates it.
    const Default defaults[] = {
        {COL_GEM, 0, ""},          {COL_COIN, 100, ""},        {COL_BEST_ARCADE, 0, ""},
        {COL_BEST_TIME, 0, ""},    {COL_BEST_DUNK, 0, ""},     {COL_UID, 0, ""},
        {COL_UNAME, 0, randName},  {COL_AVATAR, 1, ""},        {COL_EXP, 0, ""},
        {COL_DEVICE_ID, 0, ""},    {COL_CREATE_TIME, 0, createNow},
        {COL_CHALLENGE_DATE, 0, "1970-01-01"},                 {COL_CHALLENGE_GIFT_TIME, 0, "1970-01-01"},
        {COL_GESTURE_HINTS, 0, ""},
    };
    for (const Default& d : defaults) {
        // Only missing keys are inserted, so an existing profile also gains a key newly added to
        // the list. After a failed insert, the next run carries on with whatever is still missing.
        if (vals.count(d.key)) continue;
        if (!DBController::Exec("INSERT INTO t_player (name, val, str) VALUES (?, ?, ?)", {d.key, d.val, d.str}))
            return false;
        vals[d.key] = d.val;
        strs[d.key] = d.str;
    }

    numGem = vals[COL_GEM];
    numCoin = vals[COL_COIN];
    bestArcade = static_cast<int32_t>(vals[COL_BEST_ARCADE]);
    bestTimeMode = static_cast<int32_t>(vals[COL_BEST_TIME]);
    bestDunk = static_cast<int32_t>(vals[COL_BEST_DUNK]);
    gestureHints = static_cast<int32_t>(vals[COL_GESTURE_HINTS]);
    uid = vals[COL_UID];
    uname = strs[COL_UNAME];
    avatar = static_cast<int32_t>(vals[COL_AVATAR]);
    exp = vals[COL_EXP];
    // The level has no row of its own; it is worked out from the experience here and in AddExp.
    level = BSKGameConfig::exp2Level(exp);
    deviceId = vals[COL_DEVICE_ID];
    createTime = DateTime::ParseOr(strs[COL_CREATE_TIME], DataClock::LocalNow());
    // Rewritten at every start in the normalised form.
    ChallengeDate(DateTime::ParseOr(strs[COL_CHALLENGE_DATE], DateTime::Unset()));
    challengeGiftTime = DateTime::ParseOr(strs[COL_CHALLENGE_GIFT_TIME], DateTime::Unset());
    // Without a row, operator[] yields an empty string.
    regKeySum = strs[COL_REG_KEY_SUM];
    return true;
}

bool DataPlayer::SetGestureHintSeen(HintGesture g) {
    // The seen gestures are bits of one number: with 1 stored, a gesture of value 4 gives 5. If
    // the bit is already set, nothing is written.
    const int32_t next = gestureHints | static_cast<int32_t>(g);
    if (next == gestureHints) return true;
    if (!Modify(COL_GESTURE_HINTS, static_cast<int64_t>(next))) return false;
    gestureHints = next;
    return true;
}

// An UPDATE that matches no row is no error in SQL, so the row must already exist for the value to
// be kept.
bool DataPlayer::Modify(const std::string& name, int64_t val) {
    return DBController::Exec("UPDATE t_player SET val=? WHERE name=?", {val, name});
}

bool DataPlayer::Modify(const std::string& name, const std::string& str) {
    return DBController::Exec("UPDATE t_player SET str=? WHERE name=?", {str, name});
}

// The order matters, here and in the setters that follow the same steps: a failed write leaves the
// field unchanged, and the old value is remembered before it is replaced.
bool DataPlayer::Uid(int64_t value) {
    if (!Modify(COL_UID, value)) return false;
    Remember(uid);
    uid = value;
    return true;
}

bool DataPlayer::DeviceId(int64_t value) {
    if (!Modify(COL_DEVICE_ID, value)) return false;
    Remember(deviceId);
    deviceId = value;
    return true;
}

bool DataPlayer::Uname(const std::string& value) {
    if (!Modify(COL_UNAME, value)) return false;
    Remember(uname);
    uname = value;
    return true;
}

bool DataPlayer::Avatar(int32_t value) {
    if (!Modify(COL_AVATAR, static_cast<int64_t>(value))) return false;
    Remember(avatar);
    avatar = value;
    return true;
}

bool DataPlayer::ChallengeDate(const DateTime& value) {
    // The time of day is cut off before saving, so 18:30 becomes midnight and the row and the
    // field hold the same day.
    const DateTime day = value.Date();
    if (!Modify(COL_CHALLENGE_DATE, day.ToString())) return false;
    Remember(challengeDate);
    challengeDate = day;
    return true;
}

// Unlike ChallengeDate, this keeps the time of day.
bool DataPlayer::ChallengeGiftTime(const DateTime& value) {
    if (!Modify(COL_CHALLENGE_GIFT_TIME, value.ToString())) return false;
    Remember(challengeGiftTime);
    challengeGiftTime = value;
    return true;
}

bool DataPlayer::CreateTime(const DateTime& value) {
    if (!Modify(COL_CREATE_TIME, value.ToString())) return false;
    Remember(createTime);
    createTime = value;
    return true;
}

bool DataPlayer::RegKeySum(const std::string& value) {
    // An upsert, because initData creates no row for this key; a plain UPDATE would store nothing
    // the first time.
    if (!DBController::Exec("INSERT INTO t_player (name, val, str) VALUES (?, 0, ?) ON CONFLICT (name) DO UPDATE SET "
                            "str=excluded.str",
                            {std::string(COL_REG_KEY_SUM), value}))
        return false;
    regKeySum = value;
    return true;
}

// Checks the change, saves it, then updates memory. With 100 coins, a delta of -30 books and
// stores 70, while -101 would give -1 and is refused without a log line, as a purse that is too
// small.
bool DataPlayer::AddMoney(MoneyType type, int64_t delta, BookingEventType eventType, const std::string& note) {
    const bool gem = type == MoneyType::GEM;
    // A reference, so the assignment further down changes the chosen purse itself.
    int64_t& balance = gem ? numGem : numCoin;
    const char* what = gem ? "DataPlayer.AddGem" : "DataPlayer.AddCoin";
    // Limiting delta before the addition keeps the sum far from 64-bit overflow.
    if (delta < -kMaxBalance || delta > kMaxBalance) {
        Log::Warning(std::string(what) + " refused: delta " + std::to_string(delta) + " out of range");
        return false;
    }
    const int64_t next = balance + delta;
    if (next < 0) return false;
    if (next > kMaxBalance) {
        Log::Warning(std::string(what) + " refused: the balance would pass " + std::to_string(kMaxBalance));
        return false;
    }
    // The ledger row and the balance land together or not at all.
    const bool saved = DBController::InTransaction([&] {
        // The ledger row records the balance after the change. If booking fails, && skips the
        // balance update and the lambda returns false.
        return DataBooking::getInstance().Add(eventType, type, delta, next, note) &&
               Modify(gem ? COL_GEM : COL_COIN, next);
    });
    if (!saved) {
        Log::Error(std::string(what) + " not saved, balance kept at " + std::to_string(balance) + ": " +
                   DBController::LastError());
        return false;
    }
    Remember(balance);
    balance = next;
    // Inside a purchase the purse widgets hear of it once the whole purchase landed.
    SaveTransaction::AfterCommit([gem] {
        // gem is captured by value because the callback may run after this call has returned.
        NotificationCenter::getInstance().Notify(gem ? NotificationCenter::GEM_CHANGE : NotificationCenter::COIN_CHANGE);
    });
    return true;
}

bool DataPlayer::AddGem(int64_t delta, BookingEventType eventType, const std::string& note) {
    return AddMoney(MoneyType::GEM, delta, eventType, note);
}

bool DataPlayer::AddCoin(int64_t delta, BookingEventType eventType, const std::string& note) {
    return AddMoney(MoneyType::COIN, delta, eventType, note);
}

// Uses the purse's limits, but writes no ledger row and sends no notification.
bool DataPlayer::AddExp(int64_t delta, const std::string& note) {
    if (delta < -kMaxBalance || delta > kMaxBalance) return false;
    const int64_t next = exp + delta;
    if (next < 0) return false;
    if (next > kMaxBalance) {
        Log::Warning("DataPlayer.AddExp refused: experience would pass " + std::to_string(kMaxBalance));
        return false;
    }
    if (!Modify(COL_EXP, next)) return false;
    Remember(exp);
    // The level is remembered along with the experience; otherwise a rollback would leave a level
    // that no longer fits it.
    Remember(level);
    exp = next;
    level = BSKGameConfig::exp2Level(exp);
    return true;
}

// true means nothing failed, not that a record was set: with a best of 20, a score of 15 returns
// true and changes nothing. An equal score is written again.
bool DataPlayer::UpdateBest(const char* key, int32_t& best, int32_t score) {
    if (score < best) return true;
    if (!Modify(key, static_cast<int64_t>(score))) return false;
    Remember(best);
    best = score;
    return true;
}

bool DataPlayer::UpdateBestArcade(int32_t score) { return UpdateBest(COL_BEST_ARCADE, bestArcade, score); }
bool DataPlayer::UpdateBestTimeMode(int32_t score) { return UpdateBest(COL_BEST_TIME, bestTimeMode, score); }
bool DataPlayer::UpdateBestDunk(int32_t score) { return UpdateBest(COL_BEST_DUNK, bestDunk, score); }

// The name must match exactly, including case.
bool DataPlayer::isFuncOpen(const std::string& funcName) const {
    return std::find(openFuncs.begin(), openFuncs.end(), funcName) != openFuncs.end();
}

void DataPlayer::setMiniGamePlayTime(int level, const DateTime& time) {
    Log::Info("DataPlayer.setMiniGamePlayTime " + ModeName(level) + " " + time.ToString());
    miniGamePlayTime[level] = time;
}

// A level with no time set answers with the far end of the calendar, so a check whether its time
// has come stays false. find is used because a lookup must not add an entry.
DateTime DataPlayer::getMiniGamePlayTime(int level) const {
    auto it = miniGamePlayTime.find(level);
    return it == miniGamePlayTime.end() ? MaxDateTime() : it->second;
}

// A level without an entry counts as not won.
bool DataPlayer::IsMiniGameWin(int level) const {
    auto it = isMiniGameWin.find(level);
    return it != isMiniGameWin.end() && it->second;
}

// A level without an entry has 0 failed days.
int32_t DataPlayer::getMiniGameFailDays(int level) const {
    auto it = miniGameFailDays.find(level);
    return it == miniGameFailDays.end() ? 0 : it->second;
}

}  // namespace swish
