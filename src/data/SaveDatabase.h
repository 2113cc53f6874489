#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DbRow.h"
#include "data/DbValue.h"
#include "data/SaveFileLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace swish {

// The one open connection to the save file. Every statement binds its
// values as parameters; prepared statements are kept per SQL text and reset
// after every use, on every path.
//
// Durability: WAL with synchronous=FULL, so that a committed coin or gem is
// on the disk when the call returns and survives a crash of the game and of
// the machine. One autocommit UPDATE measured here (median): 17 us with WAL
// and NORMAL (a power loss may take the last commits back), 196 us with WAL
// and FULL, 860 us with the rollback journal and FULL. A booked change (the
// ledger row and the balance in one transaction) costs one sync, about
// 210-310 us; the whole start-up load of a played save about 3.3 ms.
class SaveDatabase {
public:
    // Why an open failed. BadFile: the file is not ours to write (not a
    // database, damaged, or from a newer release); it is left as it was.
    // InUse: another game holds the save.
    enum class OpenError { None, BadFile, Io, InUse };

    // The schema this build reads and writes, kept in PRAGMA user_version.
    // Saves of earlier releases hold 0 and are migrated in place.
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kFileName = "quimba";

    struct OpenResult {
        std::unique_ptr<SaveDatabase> db;
        OpenError error = OpenError::None;
        std::string message;      // what went wrong and where, for the player
        std::string movedAsideTo; // set when a bad file was moved aside
    };

    // Opens (creating when missing) the save file at path: checks that it is
    // a database that passes PRAGMA integrity_check and is not of a newer
    // schema, switches to WAL with synchronous=FULL, and proves that it can
    // write. A bad file is never written; with moveAsideBad it is renamed,
    // with its -wal and -shm files, to path + ".bad-yyyyMMdd-HHmmss" (then
    // "-2", "-3" ... when that name is taken) and a fresh save is started.
    // Before anything is looked at, the save is locked (path + ".lock") for
    // the life of the connection; a save locked by another game is InUse.
    static OpenResult Open(const std::string& path, bool moveAsideBad = false);
    // A save that opened but whose records do not load (why says what is
    // wrong): the connection is closed, the file moved aside as above, and a
    // fresh save opened under the same lock.
    static OpenResult MoveAsideAndStartFresh(std::unique_ptr<SaveDatabase> db, const std::string& why);

    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Runs one statement; false (logged, LastError() set) when it fails.
    // changes receives the number of rows it changed.
    bool Exec(const std::string& sql, const std::vector<DbValue>& params = {}, int* changes = nullptr);
    // Runs a query and calls onRow for each result row.
    bool Query(const std::string& sql, const std::vector<DbValue>& params,
               const std::function<void(const DbRow&)>& onRow);
    // The first column of the first row, when there is one.
    std::optional<std::string> QueryText(const std::string& sql, const std::vector<DbValue>& params = {});

    // A transaction is open on the connection.
    bool InTransaction() const;

    // Scopes of changes that land whole (SaveTransaction): the first opens a
    // transaction, a nested one a savepoint inside it. Memory changes made
    // in a scope leave their undo here, and posts wait for the outermost
    // commit; a scope that rolls back undoes its own changes, newest first,
    // and drops its posts. While a scope is open and the save has rolled the
    // transaction back on its own (disk full, I/O), every statement is
    // refused: none may land alone.
    bool BeginScope();
    bool CommitScope();
    void RollbackScope();
    int ScopeDepth() const { return static_cast<int>(scopes_.size()); }
    void AddUndo(std::function<void()> undo);
    void AddAfterCommit(std::function<void()> post);

    int64_t LastInsertRowId() const;
    const std::string& LastError() const { return lastError_; }
    // True when the last failure came from the storage (disk full, I/O,
    // read-only, locked) rather than from what the file holds.
    bool LastFailureIsStorage() const;
    const std::string& Path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Statement text with its bound values written in, for logs.
    static std::string Expanded(const std::string& sql, const std::vector<DbValue>& params);

private:
    SaveDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    static OpenResult OpenLocked(const std::string& path, bool moveAsideBad);
    static OpenResult MoveAside(const std::string& path, const std::string& bad);
    sqlite3_stmt* Prepare(const std::string& sql);
    bool Bind(sqlite3_stmt* st, const std::vector<DbValue>& params);
    void Fail(const std::string& what, const std::string& sql);

    std::unique_ptr<SaveFileLock> lock_;  // released after the connection closes
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string lastError_;
    int lastErrorCode_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    struct Scope {
        size_t undoMark;
        size_t postMark;
    };
    std::vector<Scope> scopes_;
    std::vector<std::function<void()>> undo_;
    std::vector<std::function<void()>> posts_;
};

}  // namespace swish
