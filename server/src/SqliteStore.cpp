/*
 * Stores accounts, profiles, bookings and attempts in one SQLite file. Changes are passed as
 * functions to a single writer that owns the use of the write connection, while reads borrow a
 * connection from a pool, so they can go on during a write. The constructor prepares the schema,
 * the settings and the boards before it creates the writer. Bookings and attempts sent again are
 * recognised inside the write and answered with what was stored the first time. PracticeRank is a
 * read that may have to write first, when a new day has made board rows stale.
 */
#include "SqliteStore.h"

#include <cstdint>
#include <filesystem>
#include <limits>

#include "ServerTime.h"
#include "SqliteBoards.h"
#include "SqliteStatement.h"

namespace swish::server {

namespace {

// Ids are kept within a signed 32-bit integer; CreateAccount refuses to go past it.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();
// Version of the boards kept beside the attempts; an older database gets
// them built from its attempts at start.
constexpr const char* kBoardsVersion = "1";

// Runs at every start, so each statement has to accept a database that already has its table or
// index. The UNIQUE rules on bookings (uid, did, local_id) and on the attempts' digest back up the
// look-ups that AddBooking and AddAttempt make before they insert.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS devices (did INTEGER PRIMARY KEY AUTOINCREMENT, device TEXT NOT NULL,
  created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (uid INTEGER PRIMARY KEY AUTOINCREMENT, did INTEGER NOT NULL,
  token_hash TEXT NOT NULL, ver TEXT NOT NULL, model TEXT NOT NULL, width INTEGER NOT NULL,
  height INTEGER NOT NULL, created TEXT NOT NULL, key_hash TEXT);
CREATE TABLE IF NOT EXISTS profiles (uid INTEGER PRIMARY KEY, gem INTEGER NOT NULL, coin INTEGER NOT NULL,
  uname TEXT NOT NULL, avatar INTEGER NOT NULL, dress TEXT NOT NULL, updated TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS bookings (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL,
  did INTEGER NOT NULL, local_id INTEGER NOT NULL, event INTEGER NOT NULL, type INTEGER NOT NULL,
  delta INTEGER NOT NULL, result INTEGER NOT NULL, note TEXT NOT NULL, time TEXT NOT NULL,
  time_local TEXT NOT NULL, sum TEXT NOT NULL, ver TEXT NOT NULL, sum_ok INTEGER NOT NULL,
  balance_ok INTEGER NOT NULL, received TEXT NOT NULL, UNIQUE (uid, did, local_id));
CREATE TABLE IF NOT EXISTS attempts (id INTEGER PRIMARY KEY AUTOINCREMENT, digest TEXT NOT NULL UNIQUE,
  uid INTEGER NOT NULL, level INTEGER NOT NULL, pass INTEGER NOT NULL, score INTEGER NOT NULL,
  boosters TEXT NOT NULL, inter_ad INTEGER NOT NULL, shoot INTEGER NOT NULL, goal INTEGER NOT NULL,
  remain INTEGER NOT NULL, revive_num INTEGER NOT NULL, revive_ad INTEGER NOT NULL,
  revive_gem INTEGER NOT NULL, revive_cant INTEGER NOT NULL, start_time_local TEXT NOT NULL,
  end_time_local TEXT NOT NULL, start_time TEXT NOT NULL, end_time TEXT NOT NULL, ver TEXT NOT NULL,
  played TEXT NOT NULL, received TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS attempts_board ON attempts (level, played);
DROP INDEX IF EXISTS attempts_player;
CREATE INDEX IF NOT EXISTS attempts_player_played ON attempts (uid, level, played);
)sql";

// Stores made before registration keys get the column; the index makes a
// key name one account at most (accounts without a key hold NULL).
void AddKeyColumn(SqliteConnection& db) {
    // SQLite's ADD COLUMN fails when the column is there, so the table is asked first. The
    // accounts table must exist by now.
    SqliteStatement has(db, "SELECT COUNT(*) FROM pragma_table_info('accounts') WHERE name='key_hash'");
    if (has.Step() && has.Int(0) == 0) db.Exec("ALTER TABLE accounts ADD COLUMN key_hash TEXT");
    // Comes after the column, which the index names.
    db.Exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_key ON accounts (key_hash)");
}

// An aggregate without GROUP BY gives one row even when nothing matches, with NULL in its columns.
// The CASE yields NULL for a score of 0 or less and MAX skips it, so the third column is the
// latest play with a positive score.
const char* const kMiniGameDates =
    "SELECT MAX(played), MIN(played), MAX(CASE WHEN score>0 THEN played END) FROM attempts WHERE uid=?1 AND level=?2";
// Served by the player's index (uid, level, played): the row id ends every
// index entry, so its order is the one asked for.
const char* const kMiniGameLast =
    "SELECT score FROM attempts WHERE uid=?1 AND level=?2 ORDER BY played DESC, id DESC LIMIT 1";

// A missing key and an empty value look the same to the caller.
std::string Meta(SqliteConnection& db, const char* key) {
    SqliteStatement st(db, "SELECT value FROM meta WHERE key=?1");
    st.Bind(1, std::string(key));
    return st.Step() ? st.Text(0) : std::string();
}

// IGNORE keeps a value that is already stored, so the defaults take effect only the first time a
// key is seen.
void MetaDefault(SqliteConnection& db, const char* key, const std::string& value) {
    SqliteStatement st(db, "INSERT OR IGNORE INTO meta (key, value) VALUES (?1, ?2)");
    st.Bind(1, std::string(key)).Bind(2, value).Run();
}

// stoll throws on text that does not start with a number and on one too large; both read as 0.
std::int64_t MetaInt(SqliteConnection& db, const char* key) {
    try {
        return std::stoll(Meta(db, key));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// A read connection borrowed from the pool for one call.
class SqliteStore::Reader {
public:
    // Construction takes a connection out of the pool and destruction returns it, also when the
    // call throws. Statements must be declared after the Reader: they are then destroyed, and so
    // reset, before the connection goes back where another thread can take it.
    explicit Reader(SqliteStore& store) : store_(store), db_(store.TakeReader()) {}
    ~Reader() { store_.GiveBack(std::move(db_)); }
    SqliteConnection& operator*() { return *db_; }

private:
    SqliteStore& store_;
    std::unique_ptr<SqliteConnection> db_;
};

// Leaves the store ready for calls or throws. `clock` replaces the system time for attempts and
// board periods, and an empty function means ServerTime::Now.
SqliteStore::SqliteStore(const std::string& dataDir, std::size_t /*writers*/, bool fullSync,
                         std::function<std::int64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<std::int64_t()>(ServerTime::Now)) {
    std::filesystem::create_directories(dataDir);
    path_ = (std::filesystem::path(dataDir) / kFileName).string();
    writeDb_ = std::make_unique<SqliteConnection>(path_);
    SqliteConnection& db = *writeDb_;
    // With a write-ahead log readers do not block the writer, nor the writer them. The journal
    // mode cannot be changed inside a transaction, so this comes before BEGIN.
    db.Exec("PRAGMA journal_mode=WAL");
    // The schema and settings are written with a synced commit. With full
    // durability every answered write survives even a power loss (the
    // writer syncs the WAL before it answers); without, an answered write
    // is only with the system: it survives a crash of the server process,
    // not one of the machine.
    db.Exec("PRAGMA synchronous=FULL");
    // IMMEDIATE takes the write lock at once, so a second process starting on the same file waits
    // here instead of preparing the schema at the same time. Everything up to COMMIT takes effect
    // together or not at all.
    db.Exec("BEGIN IMMEDIATE");
    db.Exec(kSchema);
    // Needs the accounts table from kSchema, and brings one made without the key column up to
    // date.
    AddKeyColumn(db);
    db.Exec(SqliteBoards::Schema());
    // Kept from the first start on; later starts find the key and leave it alone.
    MetaDefault(db, "open_time", ServerTime::Format(ServerTime::Now()));
    MetaDefault(db, "lver", SWISH_SERVER_VERSION);
    MetaDefault(db, "fu", "0");
    MetaDefault(db, "showrank", "1");
    MetaDefault(db, "promrate", "0");
    MetaDefault(db, "openfuncs", "");
    // A new database has no such key either and gets boards built from no attempts. The version is
    // written in the same transaction as the boards, so a crash in between leaves neither and the
    // next start builds them again.
    if (Meta(db, "boards") != kBoardsVersion) {
        SqliteBoards::Build(db, clock_());
        SqliteStatement(db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('boards', ?1)")
            .Bind(1, std::string(kBoardsVersion))
            .Run();
    }
    db.Exec("COMMIT");
    // Read once and then served from memory, so a change made to the meta table shows after the
    // next start.
    openTime_ = Meta(db, "open_time");
    settings_.lver = Meta(db, "lver");
    settings_.fu = static_cast<int>(MetaInt(db, "fu"));
    settings_.showrank = static_cast<int>(MetaInt(db, "showrank"));
    settings_.promrate = static_cast<int>(MetaInt(db, "promrate"));
    settings_.openfuncs = Meta(db, "openfuncs");
    // From here the writer syncs the WAL itself after its commits (with
    // full durability), so that a batch commits while the last one syncs.
    db.Exec("PRAGMA synchronous=NORMAL");
    // Created last, because from here on the write connection belongs to the writer. It gets the
    // path of the WAL file when it has to sync, and an empty path otherwise.
    writer_ = std::make_unique<GroupCommitWriter>(db, fullSync ? path_ + "-wal" : std::string());
}

SqliteStore::~SqliteStore() {
    // The writer was given a reference to *writeDb_, so it has to be gone before that connection
    // closes. Calls must have ended by now, since a Reader still in use would return its
    // connection to a destroyed pool.
    writer_.reset();
    readers_.clear();
    writeDb_.reset();
}

// Hands out the connection returned last, or opens a new one when the pool is empty. There is no
// upper limit here: the pool grows to the largest number of reads that ran at once and keeps those
// connections until the store is destroyed.
std::unique_ptr<SqliteConnection> SqliteStore::TakeReader() {
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        if (!readers_.empty()) {
            auto c = std::move(readers_.back());
            readers_.pop_back();
            return c;
        }
    }
    // Opened outside the lock, so that other readers need not wait for the file to open.
    auto c = std::make_unique<SqliteConnection>(path_);
    // Makes SQLite refuse a change on this connection, which keeps writes on the one path through
    // the writer.
    c->Exec("PRAGMA query_only=1");
    return c;
}

void SqliteStore::GiveBack(std::unique_ptr<SqliteConnection> c) {
    std::lock_guard<std::mutex> lock(readersMutex_);
    readers_.push_back(std::move(c));
}

std::vector<const char*> SqliteStore::ReadStatements() {
    std::vector<const char*> all = SqliteBoards::ReadStatements();
    all.push_back(kMiniGameDates);
    all.push_back(kMiniGameLast);
    return all;
}

std::string SqliteStore::OpenTime() { return openTime_; }

ServerSettings SqliteStore::Settings() { return settings_; }

// An empty `keyHash` makes a new account on every call. With a known one the stored ids come back
// and nothing is written, the new token hash included, so a repeated registration does not use up
// ids.
Account SqliteStore::CreateAccount(const DeviceInfo& device, const std::string& tokenHash,
                                  const std::string& keyHash) {
    Account a;
    writer_->Run([&](SqliteConnection& db) {
        // Writes are serialised on this connection: no other can slip in
        // between this look-up and the insert below.
        if (!keyHash.empty()) {
            SqliteStatement known(db, "SELECT uid, did FROM accounts WHERE key_hash=?1");
            known.Bind(1, keyHash);
            if (known.Step()) {
                a = Account{known.Int(0), known.Int(1)};
                return;
            }
        }
        std::string now = ServerTime::Format(ServerTime::Now());
        // The device row comes first because the account row holds its id.
        SqliteStatement(db, "INSERT INTO devices (device, created) VALUES (?1, ?2)")
            .Bind(1, device.device)
            .Bind(2, now)
            .Run();
        // Has to be read before the insert into accounts, which replaces the connection's last id.
        a.did = db.LastInsertId();
        // Thrown after the row is in, here and for the account below, so the refusal relies on the
        // writer undoing the whole write.
        if (a.did > kMaxId) throw StoreFull("no device id left");
        SqliteStatement st(db,
                           "INSERT INTO accounts (did, token_hash, ver, model, width, height, created, key_hash) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        st.Bind(1, a.did).Bind(2, tokenHash).Bind(3, device.ver).Bind(4, device.model);
        st.Bind(5, device.width).Bind(6, device.height).Bind(7, now);
        if (!keyHash.empty()) st.Bind(8, keyHash);  // unbound: NULL
        st.Run();
        a.uid = db.LastInsertId();
        if (a.uid > kMaxId) throw StoreFull("no account id left");
    });
    return a;
}

std::optional<Account> SqliteStore::FindAccount(std::int64_t uid) {
    Reader r(*this);
    SqliteStatement st(*r, "SELECT uid, did FROM accounts WHERE uid=?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return Account{st.Int(0), st.Int(1)};
}

std::optional<std::string> SqliteStore::TokenHash(std::int64_t uid) {
    Reader r(*this);
    SqliteStatement st(*r, "SELECT token_hash FROM accounts WHERE uid=?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Replaces the whole profile, so the last save wins. `updated` is the server's time of saving, not
// the value in `p`.
void SqliteStore::SaveProfile(const Profile& p) {
    writer_->Run([&](SqliteConnection& db) {
        SqliteStatement st(db,
                           "INSERT INTO profiles (uid, gem, coin, uname, avatar, dress, updated) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (uid) DO UPDATE SET "
                           "gem=excluded.gem, coin=excluded.coin, uname=excluded.uname, avatar=excluded.avatar, "
                           "dress=excluded.dress, updated=excluded.updated");
        st.Bind(1, p.uid).Bind(2, p.gem).Bind(3, p.coin).Bind(4, p.uname).Bind(5, p.avatar).Bind(6, p.dress);
        st.Bind(7, ServerTime::Format(ServerTime::Now())).Run();
    });
}

std::optional<Profile> SqliteStore::FindProfile(std::int64_t uid) {
    Reader r(*this);
    SqliteStatement st(*r, "SELECT gem, coin, uname, avatar, dress, updated FROM profiles WHERE uid=?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    Profile p;
    p.uid = uid;
    p.gem = st.Int(0);
    p.coin = st.Int(1);
    p.uname = st.Text(2);
    p.avatar = st.Int(3);
    p.dress = st.Text(4);
    p.updated = st.Text(5);
    return p;
}

void SqliteStore::SetCommitListener(std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener) {
    writer_->SetCommitListener(std::move(listener));
}

// Stores a booking together with the result of its checks. A booking that fails them is still
// inserted, with the outcome in sum_ok and balance_ok.
BookingAudit SqliteStore::AddBooking(const BookingRow& row) {
    BookingAudit audit;
    writer_->Run([&](SqliteConnection& db) {
        {
            SqliteStatement st(db,
                               "SELECT id, sum_ok, balance_ok FROM bookings WHERE uid=?1 AND did=?2 AND local_id=?3");
            st.Bind(1, row.uid).Bind(2, row.did).Bind(3, row.localId);
            if (st.Step()) {
                // A repeat gets the id and the verdicts of the first upload; the new row's other
                // fields are not compared with the stored ones.
                audit = BookingAudit{st.Int(0), st.Int(1) != 0, static_cast<int>(st.Int(2))};
                return;
            }
        }
        audit.sumOk = row.sumOk;
        // Gems and coins are one running balance each; item rows mix many
        // items under one type and cannot be chained.
        if (row.type == 1 || row.type == 2) {
            // Compares with the nearest lower local id stored for the same account, device and
            // type, so gaps in the ids are allowed. With no earlier row balanceOk keeps its
            // initial value. Rows already stored under higher ids are not judged again.
            SqliteStatement st(db,
                               "SELECT result FROM bookings WHERE uid=?1 AND did=?2 AND type=?3 AND local_id<?4 "
                               "ORDER BY local_id DESC LIMIT 1");
            st.Bind(1, row.uid).Bind(2, row.did).Bind(3, row.type).Bind(4, row.localId);
            if (st.Step()) {
                std::int64_t expected = 0;
                // Signed overflow in a plain addition would be undefined, so a sum that does not
                // fit counts as a mismatch. After a result of 100, a delta of -30 with the result
                // 70 passes, and with 75 it does not.
                bool overflow = __builtin_add_overflow(st.Int(0), row.delta, &expected);
                audit.balanceOk = (!overflow && expected == row.result) ? 1 : 0;
            }
        }
        SqliteStatement st(db,
                           "INSERT INTO bookings (uid, did, local_id, event, type, delta, result, note, time, "
                           "time_local, sum, ver, sum_ok, balance_ok, received) VALUES "
                           "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
        st.Bind(1, row.uid).Bind(2, row.did).Bind(3, row.localId).Bind(4, row.event).Bind(5, row.type);
        st.Bind(6, row.delta).Bind(7, row.result).Bind(8, row.note).Bind(9, row.time).Bind(10, row.timeLocal);
        st.Bind(11, row.sum).Bind(12, row.ver).Bind(13, std::int64_t{audit.sumOk ? 1 : 0});
        st.Bind(14, std::int64_t{audit.balanceOk}).Bind(15, ServerTime::Format(ServerTime::Now())).Run();
        audit.id = db.LastInsertId();
    });
    return audit;
}

// Stores one attempt and brings the boards up to date in the same write, so a board does not show
// an attempt that was not kept.
std::int64_t SqliteStore::AddAttempt(const AttemptRow& row) {
    std::int64_t id = 0;
    writer_->Run([&](SqliteConnection& db) {
        {
            SqliteStatement st(db, "SELECT id FROM attempts WHERE digest=?1");
            st.Bind(1, row.digest);
            if (st.Step()) {
                // A known digest returns before the boards are touched, so an attempt sent twice
                // is counted once.
                id = st.Int(0);
                return;
            }
        }
        SqliteStatement st(db,
                           "INSERT INTO attempts (digest, uid, level, pass, score, boosters, inter_ad, shoot, goal, "
                           "remain, revive_num, revive_ad, revive_gem, revive_cant, start_time_local, "
                           "end_time_local, start_time, end_time, ver, played, received) VALUES (?1, ?2, ?3, ?4, "
                           "?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
        st.Bind(1, row.digest).Bind(2, row.uid).Bind(3, row.level).Bind(4, row.pass).Bind(5, row.score);
        st.Bind(6, row.boosters).Bind(7, row.interAd).Bind(8, row.shoot).Bind(9, row.goal).Bind(10, row.remain);
        st.Bind(11, row.reviveNum).Bind(12, row.reviveAd).Bind(13, row.reviveGem).Bind(14, row.reviveCant);
        st.Bind(15, row.startTimeLocal).Bind(16, row.endTimeLocal).Bind(17, row.startTime).Bind(18, row.endTime);
        // Read once so that the time of receipt and the board periods belong to the same day, even
        // around midnight.
        const std::int64_t now = clock_();
        st.Bind(19, row.ver).Bind(20, row.played).Bind(21, ServerTime::Format(now)).Run();
        // Must come before Record, whose inserts into the board tables change the last id.
        id = db.LastInsertId();
        SqliteBoards::Record(db, row, now);
    });
    return id;
}

MiniGameFacts SqliteStore::MiniGame(std::int64_t uid, std::int64_t code) {
    Reader r(*this);
    MiniGameFacts f;
    {
        SqliteStatement st(*r, kMiniGameDates);
        st.Bind(1, uid).Bind(2, code);
        if (st.Step()) {
            // NULL means that there was no such play, and the field then keeps its initial value.
            if (!st.IsNull(0)) f.lastPlay = st.Text(0);
            if (!st.IsNull(1)) f.firstPlay = st.Text(1);
            if (!st.IsNull(2)) f.lastWin = st.Text(2);
        }
    }
    // The score of the latest play, won or not; between plays in the same second the higher id
    // decides.
    SqliteStatement st(*r, kMiniGameLast);
    st.Bind(1, uid).Bind(2, code);
    if (st.Step()) f.lastScore = st.Int(0);
    return f;
}

// Takes one of three ways: ranking from the attempts for a board that is not kept, reading a kept
// board that is current, or expiring its old rows first and then reading it.
std::vector<RankRow> SqliteStore::PracticeRank(std::int64_t level, std::int64_t days, std::int64_t me, int limit) {
    // Computed once, so that the test and the clean-up use the same first day even if midnight
    // passes in between.
    const std::string since = SqliteBoards::Since(clock_(), days);
    if (!SqliteBoards::Kept(level, days)) return GroupedRank(level, since, me, limit);
    {
        // The inner block returns the reader to the pool before the writes below begin.
        Reader r(*this);
        if (!SqliteBoards::Stale(*r, level, days, since)) return SqliteBoards::Top(*r, level, days, me, limit);
    }
    // A day has begun since some rows were written: they are recomputed
    // from the attempts first, a bounded number a write.
    constexpr int kChunk = 512;
    // `found` starts at kChunk to enter the loop, and a chunk that is not full ends it: 1000 stale
    // rows take two writes, of 512 and 488. Each chunk is a write of its own, so other writes can
    // get their turn in between.
    for (int found = kChunk; found == kChunk;)
        writer_->Run([&](SqliteConnection& db) { found = SqliteBoards::Expire(db, level, days, since, kChunk); });
    Reader r(*this);
    return SqliteBoards::Top(*r, level, days, me, limit);
}

// Ranks straight from the attempts: first the best of each player, then the place among those
// bests. The sort keys are the ones the kept boards use, so both ways give the same order. The row
// of `me` is included even past `limit`, and not twice, since a player has one row here.
std::vector<RankRow> SqliteStore::GroupedRank(std::int64_t level, const std::string& since, std::int64_t me,
                                              int limit) {
    Reader r(*this);
    SqliteStatement st(*r, R"sql(
WITH best AS (
  SELECT uid, score, played,
         ROW_NUMBER() OVER (PARTITION BY uid ORDER BY score DESC, played ASC, id ASC) AS n
  FROM attempts WHERE level=?1 AND pass>=1 AND played>=?2),
ranked AS (
  SELECT uid, score, played, ROW_NUMBER() OVER (ORDER BY score DESC, played ASC, uid ASC) AS pos
  FROM best WHERE n=1)
SELECT r.pos, r.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), r.score, r.played
FROM ranked r LEFT JOIN profiles p ON p.uid=r.uid
WHERE r.pos<=?3 OR r.uid=?4 ORDER BY r.pos)sql");
    st.Bind(1, level).Bind(2, since).Bind(3, std::int64_t{limit}).Bind(4, me);
    std::vector<RankRow> rows;
    while (st.Step()) rows.push_back(RankRow{st.Int(0), st.Int(1), st.Text(2), st.Int(3), st.Int(4), st.Text(5)});
    return rows;
}

std::vector<RankRow> SqliteStore::LevelRank(std::int64_t level, int limit) {
    Reader r(*this);
    // 0 days is the all-time board, and 0 as `me` asks for no extra row.
    return SqliteBoards::Top(*r, level, 0, 0, limit);
}

std::vector<StageRow> SqliteStore::StageRank(int limit) {
    Reader r(*this);
    return SqliteBoards::Stage(*r, limit);
}

}  // namespace swish::server
