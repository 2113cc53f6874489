#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/BookingEventType.h"
#include "foundation/DateTime.h"
#include "foundation/MoneyType.h"

namespace swish {

// The player's profile and purse, name/value rows of t_player mirrored in
// memory. Every change is written through at once; a balance change and
// its ledger row are written in one transaction, and memory changes only
// once the save took it. Inside a SaveTransaction (a purchase) a change
// joins it: undone with it, and its "coin_change"/"gem_change" post waits
// for the purchase's commit.
class DataPlayer {
public:
    static constexpr const char* TABLE_NAME = "t_player";
    static constexpr const char* COL_GEM = "gem";
    static constexpr const char* COL_COIN = "coin";
    static constexpr const char* COL_BEST_ARCADE = "best_arcade";
    static constexpr const char* COL_BEST_TIME = "best_time";
    static constexpr const char* COL_BEST_DUNK = "best_dunk";
    static constexpr const char* COL_UID = "uid";
    static constexpr const char* COL_UNAME = "uname";
    static constexpr const char* COL_AVATAR = "avatar";
    static constexpr const char* COL_EXP = "exp";
    static constexpr const char* COL_DEVICE_ID = "device_id";
    static constexpr const char* COL_CREATE_TIME = "create_time";
    static constexpr const char* COL_CHALLENGE_DATE = "challenge_date";
    static constexpr const char* COL_CHALLENGE_GIFT_TIME = "challenge_gift_time";
    // Written at the first registration only (older saves have no row).
    static constexpr const char* COL_REG_KEY_SUM = "reg_key_sum";
    // Which gesture hints the player has seen through (HintGesture bits).
    static constexpr const char* COL_GESTURE_HINTS = "gesture_hints";
    static constexpr const char* DateFormat = "yyyy-MM-dd HH:mm:ss";

    static DataPlayer& getInstance();

    bool initTables();
    // Loads the rows, inserting the missing keys with their first-run defaults.
    bool initData();

    // Reads.
    int64_t NumGem() const { return numGem; }
    int64_t NumCoin() const { return numCoin; }
    int64_t Uid() const { return uid; }
    const std::string& Uname() const { return uname; }
    int32_t Avatar() const { return avatar; }
    int64_t Exp() const { return exp; }
    int32_t Level() const { return level; }
    int64_t DeviceId() const { return deviceId; }
    DateTime CreateTime() const { return createTime; }
    DateTime ChallengeDate() const { return challengeDate; }
    DateTime ChallengeGiftTime() const { return challengeGiftTime; }
    int32_t getBestArcade() const { return bestArcade; }
    int32_t getBestTimeMode() const { return bestTimeMode; }
    int32_t getBestDunk() const { return bestDunk; }
    // The fingerprint of the registration key kept beside this save, which
    // ties that key to this save; "" until the first registration.
    const std::string& RegKeySum() const { return regKeySum; }

    // Setters: the field, then its row. False when the row could not be
    // written (the field then keeps its old value).
    bool Uid(int64_t value);
    bool DeviceId(int64_t value);
    bool Uname(const std::string& value);
    bool Avatar(int32_t value);
    // Keeps the date part only (time 00:00:00).
    bool ChallengeDate(const DateTime& value);
    bool ChallengeGiftTime(const DateTime& value);
    bool CreateTime(const DateTime& value);
    bool RegKeySum(const std::string& value);

    // Row writers (bound values).
    bool Modify(const std::string& name, int64_t val);
    bool Modify(const std::string& name, const std::string& str);

    // Purse. False, with nothing changed or booked, when the balance would
    // fall below 0 or pass 2147483647, or when the save cannot be written.
    // Otherwise books the ledger entry, writes the balance and posts
    // "gem_change" / "coin_change" once.
    bool AddGem(int64_t delta, BookingEventType eventType, const std::string& note = "");
    bool AddCoin(int64_t delta, BookingEventType eventType, const std::string& note = "");
    // Experience; no ledger entry, no event.
    bool AddExp(int64_t delta, const std::string& note = "");

    // The hand that shows a shooter's gesture once, until the first throw.
    enum class HintGesture : int32_t { FLICK = 1, DUNK = 2, REVERSE = 4 };
    bool isGestureHintSeen(HintGesture g) const { return (gestureHints & static_cast<int32_t>(g)) != 0; }
    // Remembers it in the save; false when the row could not be written.
    bool SetGestureHintSeen(HintGesture g);

    // The best becomes score when score >= best (row rewritten), else nothing.
    bool UpdateBestArcade(int32_t score);
    bool UpdateBestTimeMode(int32_t score);
    bool UpdateBestDunk(int32_t score);

    // Server state (not stored).
    std::string lastestVersion;
    bool isForceUpdate = false;
    bool isShowRank = false;
    bool isPromRate = false;
    bool isPushLuckyShot = false;
    std::vector<std::string> openFuncs;
    std::map<int, DateTime> miniGamePlayTime;
    std::map<int, bool> isMiniGameWin;
    std::map<int, int32_t> miniGameFailDays;

    void SetOpenFuncs(const std::vector<std::string>& funcs) { openFuncs = funcs; }
    bool isFuncOpen(const std::string& funcName) const;
    void setMiniGamePlayTime(int level, const DateTime& time);
    // The largest date-time (9999-12-31 23:59:59) when none is stored.
    DateTime getMiniGamePlayTime(int level) const;
    void setMiniGameWin(int level, bool w) { isMiniGameWin[level] = w; }
    bool IsMiniGameWin(int level) const;
    void setMiniGameFailDays(int level, int32_t d) { miniGameFailDays[level] = d; }
    int32_t getMiniGameFailDays(int level) const;

    // "u" and a random integer in [10000, 99999999).
    static std::string RandName();
    static DateTime MaxDateTime();

private:
    DataPlayer() = default;
    bool AddMoney(MoneyType type, int64_t delta, BookingEventType eventType, const std::string& note);
    bool UpdateBest(const char* key, int32_t& best, int32_t score);

    int64_t numGem = 0;
    int64_t numCoin = -1;
    int32_t bestArcade = 0;
    int32_t bestTimeMode = 0;
    int32_t bestDunk = 0;
    int32_t gestureHints = 0;
    int64_t uid = 0;
    std::string uname;
    std::string regKeySum;
    int32_t avatar = 0;
    int64_t exp = 0;
    int32_t level = 0;
    int64_t deviceId = 0;
    DateTime createTime;
    DateTime challengeDate;
    DateTime challengeGiftTime;
};

}  // namespace swish
