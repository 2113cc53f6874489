#include "data/SaveDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/DateTime.h"
#include "platform/engine/Device.h"
#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {

namespace fs = std::filesystem;

// Resets (and unbinds) a statement when the call that used it ends, on
// every path. Owned statements (not cached) are finalized instead.
struct StatementUse {
    sqlite3_stmt* st;
    bool owned;
    ~StatementUse() {
        if (!st) return;
        if (owned) {
            sqlite3_finalize(st);
        } else {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

// What the system said, in words a player can act on.
std::string Describe(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
        const int sys = sqlite3_system_errno(db);
        if (sys != 0) text += std::string(": ") + std::strerror(sys);
    }
    if (primary == SQLITE_FULL) return "the disk is full: " + text;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN)
        return "it cannot be written (read-only file or directory?): " + text;
    return text;
}

// A non-empty file that does not start with SQLite's header is not ours.
std::string CheckHeader(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    if (fs::is_directory(path, ec)) return "";  // the open reports it
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return "";
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    if (in.gcount() < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, "SQLite format 3", 16) != 0)
        return "is not a database";
    return "";
}

// Opens the file with flags and runs the checks: what is wrong with it
// ("" when it is fine), or ioError when it could not be looked at.
std::string Inspect(const std::string& path, int flags, std::string& ioError) {
    ioError.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ioError = Describe(db, rc);
        sqlite3_close(db);
        return "";
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // integrity_check answers "ok" alone, or one row per problem.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    std::string first;
    int rows = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            if (rows++ == 0) first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    sqlite3_finalize(st);
    std::string bad;
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB) {
        bad = "is not a database";
    } else if (primary == SQLITE_CORRUPT) {
        bad = "is damaged (" + std::string(sqlite3_errmsg(db)) + ")";
    } else if (rc != SQLITE_DONE) {
        ioError = Describe(db, rc);
    } else if (rows != 1 || first != "ok") {
        for (char& c : first)
            if (c == '\n') c = ' ';
        if (first.size() > 160) first = first.substr(0, 160) + "...";
        bad = "is damaged (integrity check: " + first + ")";
    }
    if (bad.empty() && ioError.empty()) {
        sqlite3_stmt* uv = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &uv, nullptr) == SQLITE_OK &&
            sqlite3_step(uv) == SQLITE_ROW)
            version = sqlite3_column_int(uv, 0);
        sqlite3_finalize(uv);
        if (version > SaveDatabase::kSchemaVersion)
            bad = "was written by a newer release of the game (save version " + std::to_string(version) +
                  ", this one reads up to " + std::to_string(SaveDatabase::kSchemaVersion) + ")";
    }
    sqlite3_close(db);
    return bad;
}

std::string Stamp() {
    std::string s = DateTime::FromEpochLocal(Device::wallClockSeconds()).ToString();  // yyyy-MM-dd HH:mm:ss
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out.substr(0, 8) + "-" + out.substr(8);
}

}  // namespace

SaveDatabase::OpenResult SaveDatabase::Open(const std::string& path, bool moveAsideBad) {
    OpenResult r;
    const fs::path dir = fs::path(path).parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir)) {
            r.error = OpenError::Io;
            r.message = "The save directory " + dir.string() + " cannot be created: " +
                        (ec ? ec.message() : std::string("not a directory"));
            return r;
        }
    }
    // Two games on one save would each book from their own balance: the
    // second one stops before it reads or writes anything.
    SaveFileLock::Outcome outcome;
    std::string lockError;
    auto lock = SaveFileLock::Acquire(path + ".lock", outcome, lockError);
    if (!lock) {
        r.error = outcome == SaveFileLock::Outcome::InUse ? OpenError::InUse : OpenError::Io;
        r.message = outcome == SaveFileLock::Outcome::InUse
                        ? "The save file " + path + " is in use by another game. It was left untouched. Close the " +
                              "other game and start again."
                        : "The save file " + path + " cannot be locked: " + lockError;
        return r;
    }
    r = OpenLocked(path, moveAsideBad);
    if (r.db) r.db->lock_ = std::move(lock);
    return r;
}

SaveDatabase::OpenResult SaveDatabase::MoveAsideAndStartFresh(std::unique_ptr<SaveDatabase> db, const std::string& why) {
    const std::string path = db->path_;
    auto lock = std::move(db->lock_);
    db.reset();  // closed: its files can move
    OpenResult r = MoveAside(path, why);
    if (r.db) r.db->lock_ = std::move(lock);
    return r;
}

SaveDatabase::OpenResult SaveDatabase::MoveAside(const std::string& path, const std::string& bad) {
    OpenResult r;
    std::error_code ec;
    const std::string stamped = path + ".bad-" + Stamp();
    // A bad save moved aside earlier in the same second keeps its name.
    std::string dest = stamped;
    for (int n = 2; fs::exists(dest, ec) || fs::exists(dest + "-wal", ec) || fs::exists(dest + "-shm", ec); ++n)
        dest = stamped + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, dest + suffix, ec);
        if (ec) {
            r.error = OpenError::Io;
            r.message = "The save file " + path + " " + bad + " and cannot be moved aside: " + ec.message();
            return r;
        }
    }
    Log::Warning("DBController.FirstInit the save file " + path + " " + bad + "; moved aside to " + dest);
    OpenResult fresh = OpenLocked(path, false);
    fresh.movedAsideTo = dest;
    return fresh;
}

SaveDatabase::OpenResult SaveDatabase::OpenLocked(const std::string& path, bool moveAsideBad) {
    OpenResult r;
    const fs::path dir = fs::path(path).parent_path();
    std::error_code ec;

    std::string bad = CheckHeader(path);
    if (bad.empty() && fs::exists(path, ec)) {
        // The checks read only: a file that turns out bad keeps its bytes and
        // its write-ahead log (a read-only connection never checkpoints).
        const bool hadWal = fs::exists(path + "-wal", ec);
        const bool hadShm = fs::exists(path + "-shm", ec);
        std::string ioError;
        bad = Inspect(path, SQLITE_OPEN_READONLY, ioError);
        if (!ioError.empty() && bad.empty()) {
            // A read-only look cannot recover a crash journal of an older
            // release; the writable connection below does that, and checks.
            bad = Inspect(path, SQLITE_OPEN_READWRITE, ioError);
            if (!ioError.empty() && bad.empty()) {
                r.error = OpenError::Io;
                r.message = "The save file " + path + " cannot be read: " + ioError;
                return r;
            }
        }
        if (!bad.empty()) {
            // Leave no companion files the game made itself.
            if (!hadWal && fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) == 0) {
                fs::remove(path + "-wal", ec);
                if (!hadShm) fs::remove(path + "-shm", ec);
            }
        }
    }

    if (!bad.empty()) {
        if (!moveAsideBad) {
            r.error = OpenError::BadFile;
            r.message = "The save file " + path + " " + bad +
                        ". It was left untouched. Start the game with --move-bad-save to move it aside and begin a "
                        "new save.";
            return r;
        }
        return MoveAside(path, bad);
    }

    // The log and its index live beside the save: the directory must take files.
    const std::string dirText = dir.empty() ? "." : dir.string();
    if (::access(dirText.c_str(), W_OK) != 0) {
        r.error = OpenError::Io;
        r.message = "The save directory " + dirText + " cannot be written: " + std::strerror(errno);
        return r;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        r.error = OpenError::Io;
        r.message = "The save file " + path + " cannot be opened: " + Describe(db, rc);
        sqlite3_close(db);
        return r;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<SaveDatabase> sdb(new SaveDatabase(db, path));
    // WAL with synchronous=FULL: each commit is on the disk before it returns,
    // so a booked coin survives a crash of the game and of the machine.
    auto mode = sdb->QueryText("PRAGMA journal_mode=WAL");
    if (!mode || *mode != "wal") {
        r.error = OpenError::Io;
        r.message = "The save file " + path + " cannot use write-ahead logging: " +
                    (mode ? "journal mode " + *mode : sdb->LastError());
        return r;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        r.error = OpenError::Io;
        r.message = "The save file " + path + " cannot be written (read-only file?)";
        return r;
    }
    // A new or older save gets the schema version stamped: a write that also
    // proves the file and its directory take changes. A current save is not
    // written here, so one whose records then fail to load stays as it was
    // (the load's own writes are rolled back).
    const auto version = sdb->QueryText("PRAGMA user_version");
    if (!sdb->Exec("PRAGMA synchronous=FULL") ||
        (version != std::to_string(kSchemaVersion) &&
         !sdb->Exec("PRAGMA user_version=" + std::to_string(kSchemaVersion)))) {
        r.error = OpenError::Io;
        r.message = "The save file " + path + " cannot be written: " + sdb->LastError();
        return r;
    }
    r.db = std::move(sdb);
    return r;
}

SaveDatabase::~SaveDatabase() {
    for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    cache_.clear();
    if (db_) sqlite3_close(db_);
}

sqlite3_stmt* SaveDatabase::Prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                      nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        Fail(Describe(db_, rc), sql);
        return nullptr;
    }
    cache_.emplace(sql, st);
    return st;
}

bool SaveDatabase::Bind(sqlite3_stmt* st, const std::vector<DbValue>& params) {
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st)) {
        lastError_ = "statement takes " + std::to_string(sqlite3_bind_parameter_count(st)) + " values, given " +
                     std::to_string(params.size());
        Log::Error("DBController " + lastError_ + " in: " + std::string(sqlite3_sql(st)));
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        const DbValue& v = params[i];
        int rc = SQLITE_OK;
        if (v.IsInt())
            rc = sqlite3_bind_int64(st, idx, v.Int());
        else if (v.IsText())
            rc = sqlite3_bind_text(st, idx, v.Text().c_str(), static_cast<int>(v.Text().size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(st, idx);
        if (rc != SQLITE_OK) {
            Fail(Describe(db_, rc), sqlite3_sql(st));
            return false;
        }
    }
    return true;
}

bool SaveDatabase::LastFailureIsStorage() const {
    switch (lastErrorCode_ & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS: return true;
        default: return false;
    }
}

void SaveDatabase::Fail(const std::string& what, const std::string& sql) {
    lastError_ = what;
    lastErrorCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
    Log::Error("DBController statement failed: " + what + " in: " + sql);
}

bool SaveDatabase::Exec(const std::string& sql, const std::vector<DbValue>& params, int* changes) {
    return Query(sql, params, nullptr) && (changes ? (*changes = sqlite3_changes(db_), true) : true);
}

bool SaveDatabase::Query(const std::string& sql, const std::vector<DbValue>& params,
                         const std::function<void(const DbRow&)>& onRow) {
    if (!db_) {
        lastError_ = "the save file is not open";
        Log::Error("DBController statement failed: " + lastError_ + " in: " + sql);
        return false;
    }
    if (!scopes_.empty() && !InTransaction()) {
        // The save dropped the open change after a failure: this statement
        // would land on its own.
        lastError_ = "the change was rolled back by the save";
        Log::Error("DBController statement refused: " + lastError_ + " in: " + sql);
        return false;
    }
    // A row callback may run another statement; a cached one still stepping
    // is not reused, a private copy is made instead.
    sqlite3_stmt* st = nullptr;
    bool owned = false;
    auto it = cache_.find(sql);
    if (it != cache_.end() && sqlite3_stmt_busy(it->second)) {
        const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            Fail(Describe(db_, rc), sql);
            return false;
        }
        owned = true;
    } else {
        st = Prepare(sql);
        if (!st) return false;
    }
    StatementUse use{st, owned};
    if (!Bind(st, params)) return false;
    const bool wasInTransaction = InTransaction();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (onRow) onRow(DbRow(st));
    }
    if (rc != SQLITE_DONE) {
        Fail(Describe(db_, rc), Expanded(sql, params));
        return false;
    }
    // On disk now: a write outside a transaction, or the end of one.
    if (!InTransaction() && (wasInTransaction || !sqlite3_stmt_readonly(st))) DurableWriteSink::Notify();
    return true;
}

std::optional<std::string> SaveDatabase::QueryText(const std::string& sql, const std::vector<DbValue>& params) {
    std::optional<std::string> out;
    if (!Query(sql, params, [&](const DbRow& row) {
            if (!out) out = row.Text(0);
        }))
        return std::nullopt;
    return out;
}

bool SaveDatabase::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

namespace {
std::string SavepointName(size_t depth) { return "scope_" + std::to_string(depth); }
}  // namespace

bool SaveDatabase::BeginScope() {
    // The outermost scope takes the write lock at once, so its first write
    // cannot find the save busy halfway through.
    const bool ok = scopes_.empty() ? Exec("BEGIN IMMEDIATE") : Exec("SAVEPOINT " + SavepointName(scopes_.size()));
    if (!ok) return false;
    scopes_.push_back({undo_.size(), posts_.size()});
    return true;
}

bool SaveDatabase::CommitScope() {
    if (scopes_.empty()) return false;
    const size_t depth = scopes_.size() - 1;
    if (!InTransaction() || !Exec(depth == 0 ? std::string("COMMIT") : "RELEASE " + SavepointName(depth))) {
        RollbackScope();
        return false;
    }
    scopes_.pop_back();
    if (!scopes_.empty()) return true;  // the outer scope now owns the undo and the posts
    undo_.clear();
    std::vector<std::function<void()>> posts;
    posts.swap(posts_);
    for (auto& post : posts) post();
    return true;
}

void SaveDatabase::RollbackScope() {
    if (scopes_.empty()) return;
    const Scope scope = scopes_.back();
    const size_t depth = scopes_.size() - 1;
    // Popped first: the rollback statements themselves must run.
    scopes_.pop_back();
    if (InTransaction()) {
        if (depth == 0) {
            Exec("ROLLBACK");
        } else if (Exec("ROLLBACK TO " + SavepointName(depth))) {
            Exec("RELEASE " + SavepointName(depth));
        }
    }
    while (undo_.size() > scope.undoMark) {
        std::function<void()> undo = std::move(undo_.back());
        undo_.pop_back();
        undo();
    }
    posts_.resize(scope.postMark);
}

void SaveDatabase::AddUndo(std::function<void()> undo) {
    if (!scopes_.empty()) undo_.push_back(std::move(undo));
}

void SaveDatabase::AddAfterCommit(std::function<void()> post) {
    if (scopes_.empty()) {
        post();
        return;
    }
    posts_.push_back(std::move(post));
}

int64_t SaveDatabase::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::string SaveDatabase::Expanded(const std::string& sql, const std::vector<DbValue>& params) {
    std::string out;
    size_t next = 0;
    for (char c : sql) {
        if (c != '?' || next >= params.size()) {
            out += c;
            continue;
        }
        const DbValue& v = params[next++];
        if (v.IsInt()) {
            out += std::to_string(v.Int());
        } else if (v.IsText()) {
            out += '\'';
            for (char t : v.Text()) {
                out += t;
                if (t == '\'') out += '\'';
            }
            out += '\'';
        } else {
            out += "NULL";
        }
    }
    return out;
}

}  // namespace swish
