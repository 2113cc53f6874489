/*
 * Opens a database file, runs SQL on it and turns SQLite's error codes into StoreError. Run and
 * Prepared share a cache keyed by the SQL text, so a statement has to be reset before the same
 * text is used again.
 */
#include "SqliteConnection.h"

#include "Store.h"

namespace swish::server {

SqliteConnection::SqliteConnection(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // SQLite can hand out a handle even when opening fails, and the destructor does not run
        // after a throw from here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + msg);
    }
    // Waits up to ten seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 10000);
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    sqlite3_close(db_);
}

void SqliteConnection::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw StoreError(std::string("sqlite: ") + msg);
    }
}

void SqliteConnection::Run(const char* sql) {
    sqlite3_stmt* st = Prepared(sql);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // Copied before the reset, which may change the connection's message.
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        throw StoreError("sqlite: " + msg);
    }
    sqlite3_reset(st);
}

sqlite3_stmt* SqliteConnection::Prepared(const char* sql) {
    auto it = statements_.find(std::string_view(sql));
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
        throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
    statements_.emplace(sql, st);
    return st;
}

std::int64_t SqliteConnection::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace swish::server
