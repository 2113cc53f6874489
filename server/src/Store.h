#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace swish::server {

// What the server keeps, independent of the database behind it. Every write
// returns only once it is durable (or, in a deferrable scope, leaves the
// commit its answer must wait for): an answered "id_in_server" survives a
// crash. Failures throw StoreError (answered 500).

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pool of positive 32-bit ids is used up.
struct StoreFull : StoreError {
    using StoreError::StoreError;
};

struct ServerSettings {
    std::string lver;      // latest released version of the game
    int fu = 0;            // force update
    int showrank = 1;
    int promrate = 0;
    std::string openfuncs; // names joined with ","
};

struct DeviceInfo {
    std::string ver, device, model;
    std::int64_t width = 0, height = 0;
};

struct Account {
    std::int64_t uid = 0;
    std::int64_t did = 0;
};

struct Profile {
    std::int64_t uid = 0;
    std::int64_t gem = 0, coin = 0;
    std::string uname;
    std::int64_t avatar = 0;
    std::string dress;  // compact JSON object
    std::string updated;
};

struct BookingRow {
    std::int64_t uid = 0, did = 0, localId = 0;
    std::int64_t event = 0, type = 0, delta = 0, result = 0;
    std::string note, time, timeLocal, sum, ver;
    bool sumOk = false;  // the checksum matches the row
};

struct BookingAudit {
    std::int64_t id = 0;
    bool sumOk = false;
    // 1 result = previous result + delta, 0 it does not, -1 not checked
    // (no earlier row of that money type, or an item row).
    int balanceOk = -1;
};

struct AttemptRow {
    std::int64_t uid = 0, level = 0, pass = 0, score = 0;
    std::string boosters;
    std::int64_t interAd = 0, shoot = 0, goal = 0, remain = 0;
    std::int64_t reviveNum = 0, reviveAd = 0, reviveGem = 0, reviveCant = 0;
    std::string startTimeLocal, endTimeLocal, startTime, endTime, ver;
    std::string played;  // server date-time the play counts at (boards, mini games)
    std::string digest;  // identifies the whole row: the same row is stored once
};

struct MiniGameFacts {
    std::optional<std::string> lastPlay, firstPlay, lastWin;
    std::int64_t lastScore = 0;
};

struct RankRow {
    std::int64_t rank = 0, uid = 0;
    std::string uname;
    std::int64_t avatar = 1, score = 0;
    std::string time;
};

struct StageRow {
    std::int64_t rank = 0, uid = 0;
    std::string uname;
    std::int64_t avatar = 1, stage = 0, star = 0;
    std::string time;
};

class Store {
public:
    virtual ~Store() = default;

    // When the store first started; kept across restarts.
    virtual std::string OpenTime() = 0;
    virtual ServerSettings Settings() = 0;

    // Same non-empty keyHash again (a registration whose answer was lost):
    // the account it made, nothing new written. "" makes a new one each time.
    virtual Account CreateAccount(const DeviceInfo& device, const std::string& tokenHash,
                                  const std::string& keyHash) = 0;
    virtual std::optional<Account> FindAccount(std::int64_t uid) = 0;
    virtual std::optional<std::string> TokenHash(std::int64_t uid) = 0;

    virtual void SaveProfile(const Profile& profile) = 0;
    virtual std::optional<Profile> FindProfile(std::int64_t uid) = 0;

    // Same (uid, did, local id) again: the first row's id, nothing new written.
    // Inside a CommitTicket::Deferrable scope a store may return before its
    // commit is durable, leaving the commit's number; it then reports here,
    // in order, up to which commit all is settled and which of them failed.
    // A store that always waits for its commit never calls the listener.
    virtual void SetCommitListener(std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)>) {}

    virtual BookingAudit AddBooking(const BookingRow& row) = 0;
    // Same digest again: the first row's id.
    virtual std::int64_t AddAttempt(const AttemptRow& row) = 0;

    virtual MiniGameFacts MiniGame(std::int64_t uid, std::int64_t code) = 0;
    // Best score per player of passed attempts of `level` played in the
    // last `days` server days (today is one), best first; the first `limit`
    // rows, plus the row of `me` when it comes later.
    virtual std::vector<RankRow> PracticeRank(std::int64_t level, std::int64_t days, std::int64_t me, int limit) = 0;
    virtual std::vector<RankRow> LevelRank(std::int64_t level, int limit) = 0;
    // Highest passed chapter level, then total stars.
    virtual std::vector<StageRow> StageRank(int limit) = 0;
};

}  // namespace swish::server
