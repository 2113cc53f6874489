/*
 * Keeps accounts, profiles, bookings, attempts and ranks in PostgreSQL. The constructor migrates
 * the database and loads the settings before any other call can run; after that, reads go through
 * pool_.Read and writes through pool_.Transact. A job may run more than once, so each sets its
 * captured results anew. Writes with an idempotency key look for the key first, then insert with
 * ON CONFLICT DO NOTHING, and on a conflict answer from the row that won. New attempts also update
 * the kept boards, which the rank reads use where a board is kept.
 */
#include "PgStore.h"

#include <limits>

#include "PgBoards.h"
#include "PgMigrations.h"
#include "ServerTime.h"
#include "SqliteBoards.h"

namespace swish::server {

namespace {

// The largest id given out, 2147483647. CreateAccount throws past it, and the throw rolls back the
// rows it had inserted.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// One round trip a mini game: its dates and the score of its last play.
const char* const kMiniGame =
    "SELECT MAX(played), MIN(played), MAX(CASE WHEN score>0 THEN played END), "
    "(SELECT score FROM attempts WHERE uid=$1 AND level=$2 ORDER BY played DESC, id DESC LIMIT 1) "
    "FROM attempts WHERE uid=$1 AND level=$2";
// "best" numbers each player's passed attempts, highest score first and the earlier one on a tie,
// and n=1 keeps one per player. Positions are never shared: scores 90, 90 and 80 get 1, 2 and 3,
// the earlier 90 first. The asking player's row comes along even past the limit: with a limit of
// 10 and that player at 57, 11 rows come back.
const char* const kGrouped = R"sql(
WITH best AS (
  SELECT uid, score, played,
         ROW_NUMBER() OVER (PARTITION BY uid ORDER BY score DESC, played ASC, id ASC) AS n
  FROM attempts WHERE level=$1 AND pass>=1 AND played>=$2),
ranked AS (
  SELECT uid, score, played, ROW_NUMBER() OVER (ORDER BY score DESC, played ASC, uid ASC) AS pos
  FROM best WHERE n=1)
SELECT r.pos, r.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), r.score, r.played
FROM ranked r LEFT JOIN profiles p ON p.uid=r.uid
WHERE r.pos<=$3 OR r.uid=$4 ORDER BY r.pos)sql";
const char* const kFindAccount = "SELECT uid, did FROM accounts WHERE uid=$1";
const char* const kTokenHash = "SELECT token_hash FROM accounts WHERE uid=$1";
const char* const kKeyedAccount = "SELECT uid, did FROM accounts WHERE key_hash=$1";
const char* const kFindProfile = "SELECT gem, coin, uname, avatar, dress, updated FROM profiles WHERE uid=$1";
const char* const kKnownBooking =
    "SELECT id, sum_ok, balance_ok FROM bookings WHERE uid=$1 AND did=$2 AND local_id=$3";
// The nearest earlier booking of the same type from the same device, by local_id; its result is
// the balance the next one should start from.
const char* const kLastBalance =
    "SELECT result FROM bookings WHERE uid=$1 AND did=$2 AND type=$3 AND local_id<$4 "
    "ORDER BY local_id DESC LIMIT 1";
const char* const kKnownAttempt = "SELECT id FROM attempts WHERE digest=$1";

std::string Meta(PgConnection& db, const char* key) {
    PgResult r = db.Query("SELECT value FROM meta WHERE key=$1", {key});
    return r.Rows() ? r.Text(0, 0) : std::string();
}

// std::stoi throws on empty, non-numeric or out-of-range text, and each of these becomes 0, so a
// bad setting cannot stop the server from starting.
int MetaInt(PgConnection& db, const char* key) {
    try {
        return std::stoi(Meta(db, key));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

PgStore::PgStore(const std::string& conninfo, std::size_t connections, std::function<std::int64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<std::int64_t()>(ServerTime::Now)),
      pool_(conninfo, connections) {
    {
        // Migrations run on a connection of their own, closed at the end of this block, and must
        // finish before the transaction below, which needs the meta table.
        PgConnection db(conninfo);
        PgMigrations::Run(db);
    }
    pool_.Transact([&](PgConnection& db) {
        const char* defaults[][2] = {{"lver", SWISH_SERVER_VERSION}, {"fu", "0"}, {"showrank", "1"},
                                     {"promrate", "0"}, {"openfuncs", ""}};
        // DO NOTHING keeps the time written by the first start on this database; later starts and
        // other processes leave it alone.
        db.Query("INSERT INTO meta (key, value) VALUES ('open_time', $1) ON CONFLICT (key) DO NOTHING",
                 {ServerTime::Format(ServerTime::Now())});
        for (const auto& d : defaults)
            db.Query("INSERT INTO meta (key, value) VALUES ($1, $2) ON CONFLICT (key) DO NOTHING", {d[0], d[1]});
        // Read back rather than taken from the defaults, since the rows may be older than this
        // start. OpenTime and Settings answer from these copies, so a later change in meta shows
        // only after a restart.
        openTime_ = Meta(db, "open_time");
        settings_.lver = Meta(db, "lver");
        settings_.fu = MetaInt(db, "fu");
        settings_.showrank = MetaInt(db, "showrank");
        settings_.promrate = MetaInt(db, "promrate");
        settings_.openfuncs = Meta(db, "openfuncs");
    });
}

std::vector<const char*> PgStore::ReadStatements() {
    std::vector<const char*> all = PgBoards::ReadStatements();
    for (const char* s : {kMiniGame, kGrouped, kFindAccount, kTokenHash, kKeyedAccount,
                          kFindProfile, kKnownBooking, kLastBalance, kKnownAttempt})
        all.push_back(s);
    return all;
}

std::string PgStore::OpenTime() { return openTime_; }

ServerSettings PgStore::Settings() { return settings_; }

// With a key, a registration sent twice gets the same uid and did back. Otherwise the device row
// is made first, because the account row carries its did.
Account PgStore::CreateAccount(const DeviceInfo& device, const std::string& tokenHash, const std::string& keyHash) {
    Account a;
    // Without a key, a commit whose outcome was lost is not run again: it
    // could make a second account (the game then registers anew).
    pool_.Transact(
        [&](PgConnection& db) {
            a = Account{};
            if (!keyHash.empty()) {
                PgResult known = db.Query(kKeyedAccount, {keyHash});
                if (known.Rows()) {
                    a = Account{known.Int(0, 0), known.Int(0, 1)};
                    return;
                }
            }
            const std::string now = ServerTime::Format(ServerTime::Now());
            a.did = db.Query("INSERT INTO devices (device, created) VALUES ($1, $2) RETURNING did",
                             {device.device, now})
                        .Int(0, 0);
            // Throwing here also undoes the device row, as both inserts share one transaction.
            if (a.did > kMaxId) throw StoreFull("no device id left");
            // An empty key is stored as NULL. PostgreSQL by default treats NULLs as distinct in a
            // unique constraint, so accounts without a key do not conflict with each other.
            PgResult made = db.Query(
                "INSERT INTO accounts (did, token_hash, ver, model, width, height, created, key_hash) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (key_hash) DO NOTHING RETURNING uid",
                {a.did, tokenHash, device.ver, device.model, device.width, device.height, now,
                 keyHash.empty() ? PgParam(std::nullopt) : PgParam(keyHash)});
            if (made.Rows() == 0) {
                // Another server registered the same key meanwhile: its account.
                db.Query("DELETE FROM devices WHERE did=$1", {a.did});
                // The insert waited for the other transaction to end, so at PostgreSQL's default
                // isolation level, READ COMMITTED, this new statement sees the committed row.
                PgResult known = db.Query(kKeyedAccount, {keyHash});
                a = Account{known.Int(0, 0), known.Int(0, 1)};
                return;
            }
            a.uid = made.Int(0, 0);
            if (a.uid > kMaxId) throw StoreFull("no account id left");
        },
        !keyHash.empty());
    return a;
}

std::optional<Account> PgStore::FindAccount(std::int64_t uid) {
    std::optional<Account> a;
    pool_.Read([&](PgConnection& db) {
        PgResult r = db.Query(kFindAccount, {uid});
        a = r.Rows() ? std::optional<Account>(Account{r.Int(0, 0), r.Int(0, 1)}) : std::nullopt;
    });
    return a;
}

std::optional<std::string> PgStore::TokenHash(std::int64_t uid) {
    std::optional<std::string> h;
    pool_.Read([&](PgConnection& db) {
        PgResult r = db.Query(kTokenHash, {uid});
        h = r.Rows() ? std::optional<std::string>(r.Text(0, 0)) : std::nullopt;
    });
    return h;
}

// The whole row is overwritten, so the last save wins. Running it again after a lost commit writes
// the same values, apart from the updated time.
void PgStore::SaveProfile(const Profile& p) {
    pool_.Transact([&](PgConnection& db) {
        db.Query("INSERT INTO profiles (uid, gem, coin, uname, avatar, dress, updated) "
                 "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (uid) DO UPDATE SET "
                 "gem=EXCLUDED.gem, coin=EXCLUDED.coin, uname=EXCLUDED.uname, avatar=EXCLUDED.avatar, "
                 "dress=EXCLUDED.dress, updated=EXCLUDED.updated",
                 {p.uid, p.gem, p.coin, p.uname, p.avatar, p.dress, ServerTime::Format(ServerTime::Now())});
    });
}

std::optional<Profile> PgStore::FindProfile(std::int64_t uid) {
    std::optional<Profile> out;
    pool_.Read([&](PgConnection& db) {
        out.reset();
        PgResult r = db.Query(kFindProfile, {uid});
        if (!r.Rows()) return;
        Profile p;
        p.uid = uid;
        p.gem = r.Int(0, 0);
        p.coin = r.Int(0, 1);
        p.uname = r.Text(0, 2);
        p.avatar = r.Int(0, 3);
        p.dress = r.Text(0, 4);
        p.updated = r.Text(0, 5);
        out = p;
    });
    return out;
}

// The key is (uid, did, localId). A booking whose sum or balance does not add up is still stored,
// with the verdict beside it, rather than refused.
BookingAudit PgStore::AddBooking(const BookingRow& row) {
    BookingAudit audit;
    pool_.Transact([&](PgConnection& db) {
        // Fills audit from the stored row, so a repeat gets the verdict of the first run and not
        // one worked out against today's balances.
        auto known = [&]() -> bool {
            PgResult r = db.Query(kKnownBooking, {row.uid, row.did, row.localId});
            if (!r.Rows()) return false;
            audit = BookingAudit{r.Int(0, 0), r.Int(0, 1) != 0, static_cast<int>(r.Int(0, 2))};
            return true;
        };
        audit = BookingAudit{};
        if (known()) return;
        audit.sumOk = row.sumOk;
        // Gems and coins are one running balance each; item rows mix many
        // items under one type and cannot be chained.
        if (row.type == 1 || row.type == 2) {
            PgResult r = db.Query(kLastBalance, {row.uid, row.did, row.type, row.localId});
            // Without an earlier booking there is nothing to compare with, and balanceOk keeps its
            // initial value.
            if (r.Rows()) {
                std::int64_t expected = 0;
                // After a last result of 100, a delta of -30 must give 70: a row saying 70 gets 1,
                // one saying 80 gets 0. A sum that overflows 64 bits also counts as a mismatch.
                bool overflow = __builtin_add_overflow(r.Int(0, 0), row.delta, &expected);
                audit.balanceOk = (!overflow && expected == row.result) ? 1 : 0;
            }
        }
        PgResult made = db.Query(
            "INSERT INTO bookings (uid, did, local_id, event, type, delta, result, note, time, time_local, sum, "
            "ver, sum_ok, balance_ok, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
            "$14, $15) ON CONFLICT (uid, did, local_id) DO NOTHING RETURNING id",
            {row.uid, row.did, row.localId, row.event, row.type, row.delta, row.result, row.note, row.time,
             row.timeLocal, row.sum, row.ver, audit.sumOk ? 1 : 0, audit.balanceOk,
             ServerTime::Format(ServerTime::Now())});
        if (made.Rows()) audit.id = made.Int(0, 0);
        else known();  // another process stored it meanwhile: its row answers
    });
    return audit;
}

// The digest is the key. The attempt and its effect on the boards commit together, and a repeat
// returns before Record, so one attempt counts once on the boards.
std::int64_t PgStore::AddAttempt(const AttemptRow& row) {
    std::int64_t id = 0;
    pool_.Transact([&](PgConnection& db) {
        id = 0;
        PgResult k = db.Query(kKnownAttempt, {row.digest});
        if (k.Rows()) {
            id = k.Int(0, 0);
            return;
        }
        // One reading of the clock serves both the received time and the boards, so the two cannot
        // fall on different days. A rerun of the job takes a new one.
        const std::int64_t now = clock_();
        PgResult made = db.Query(
            "INSERT INTO attempts (digest, uid, level, pass, score, boosters, inter_ad, shoot, goal, remain, "
            "revive_num, revive_ad, revive_gem, revive_cant, start_time_local, end_time_local, start_time, "
            "end_time, ver, played, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
            "$14, $15, $16, $17, $18, $19, $20, $21) ON CONFLICT (digest) DO NOTHING RETURNING id",
            {row.digest, row.uid, row.level, row.pass, row.score, row.boosters, row.interAd, row.shoot, row.goal,
             row.remain, row.reviveNum, row.reviveAd, row.reviveGem, row.reviveCant, row.startTimeLocal,
             row.endTimeLocal, row.startTime, row.endTime, row.ver, row.played, ServerTime::Format(now)});
        // Another process stored the same digest between the lookup and the insert; it also did
        // the board update, so only the id is fetched.
        if (!made.Rows()) {
            id = db.Query(kKnownAttempt, {row.digest}).Int(0, 0);
            return;
        }
        id = made.Int(0, 0);
        PgBoards::Record(db, row, now);
    });
    return id;
}

MiniGameFacts PgStore::MiniGame(std::int64_t uid, std::int64_t code) {
    MiniGameFacts f;
    pool_.Read([&](PgConnection& db) {
        f = MiniGameFacts{};
        PgResult d = db.Query(kMiniGame, {uid, code});
        if (!d.Rows()) return;
        // An aggregate without GROUP BY gives one row even when no attempt matches, with NULLs in
        // it. These checks leave the dates at their defaults then, and the score reads as 0.
        if (!d.IsNull(0, 0)) f.lastPlay = d.Text(0, 0);
        if (!d.IsNull(0, 1)) f.firstPlay = d.Text(0, 1);
        if (!d.IsNull(0, 2)) f.lastWin = d.Text(0, 2);
        f.lastScore = d.Int(0, 3);
    });
    return f;
}

// Chooses between two sources: periods that are kept as boards are read from their rows, others
// are worked out from the attempts on each call.
std::vector<RankRow> PgStore::PracticeRank(std::int64_t level, std::int64_t days, std::int64_t me, int limit) {
    const std::string since = SqliteBoards::Since(clock_(), days);
    if (!SqliteBoards::Kept(level, days)) return GroupedRank(level, since, me, limit);
    bool stale = false;
    std::vector<RankRow> rows;
    pool_.Read([&](PgConnection& db) {
        // A stale board is not read here, as its rows may still count attempts from before
        // `since`.
        stale = PgBoards::Stale(db, level, days, since);
        if (!stale) rows = PgBoards::Top(db, level, days, me, limit);
    });
    if (!stale) return rows;
    // A day has begun since some rows were written: they are recomputed
    // from the attempts first, a bounded number a transaction.
    constexpr int kChunk = 512;
    // Starting at a full chunk makes the first pass run; the first answer other than 512 ends the
    // loop. Answers of 512, 512 and 176 mean three transactions. Short transactions hold their row
    // locks only briefly.
    for (int found = kChunk; found == kChunk;)
        pool_.Transact([&](PgConnection& db) { found = PgBoards::Expire(db, level, days, since, kChunk); });
    pool_.Read([&](PgConnection& db) { rows = PgBoards::Top(db, level, days, me, limit); });
    return rows;
}

// Ranks straight from the attempts, so the answer needs no expiry step, at the cost of going
// through the level's passed attempts since that date.
std::vector<RankRow> PgStore::GroupedRank(std::int64_t level, const std::string& since, std::int64_t me,
                                          int limit) {
    std::vector<RankRow> rows;
    pool_.Read([&](PgConnection& db) {
        rows.clear();
        PgResult r = db.Query(kGrouped, {level, since, limit, me});
        for (int i = 0; i < r.Rows(); ++i)
            rows.push_back(RankRow{r.Int(i, 0), r.Int(i, 1), r.Text(i, 2), r.Int(i, 3), r.Int(i, 4), r.Text(i, 5)});
    });
    return rows;
}

// Reads the board kept under 0 days, with 0 as the asking player, and makes no staleness check as
// PracticeRank does.
std::vector<RankRow> PgStore::LevelRank(std::int64_t level, int limit) {
    std::vector<RankRow> rows;
    pool_.Read([&](PgConnection& db) { rows = PgBoards::Top(db, level, 0, 0, limit); });
    return rows;
}

std::vector<StageRow> PgStore::StageRank(int limit) {
    std::vector<StageRow> rows;
    pool_.Read([&](PgConnection& db) { rows = PgBoards::Stage(db, limit); });
    return rows;
}

}  // namespace swish::server
