/*
 * Binds, steps and reads a statement borrowed from the connection's cache, which stays its owner.
 * Two live objects with the same SQL on one connection would share one statement, so the first
 * must end before the second starts. Columns are read from the current row, after Step has
 * returned true.
 */
#include "SqliteStatement.h"

#include "Store.h"

namespace swish::server {

SqliteStatement::SqliteStatement(SqliteConnection& db, const char* sql) : db_(db), st_(db.Prepared(sql)) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_reset(st_);
    // Bindings outlive a reset, so they are cleared separately.
    sqlite3_clear_bindings(st_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(st_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    // TRANSIENT makes SQLite copy the text, so a temporary may be bound.
    sqlite3_bind_text(st_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("sqlite step: ") + sqlite3_errmsg(db_.Handle()));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(st_, column); }

std::string SqliteStatement::Text(int column) const {
    const unsigned char* t = sqlite3_column_text(st_, column);
    if (!t) return {};
    // The length is asked after the text, so that it counts the bytes of the UTF-8 form.
    return std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st_, column)));
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }

}  // namespace swish::server
