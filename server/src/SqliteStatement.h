#pragma once
#include <cstdint>
#include <string>

#include "SqliteConnection.h"

namespace swish::server {

// A use of one of the connection's prepared statements: bind, step, read;
// reset when it goes out of scope, so the statement is ready for the next use.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, const std::string& value);
    // True while there is a row; false when done. Throws on errors.
    bool Step();
    void Run();  // steps to the end

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    SqliteConnection& db_;
    sqlite3_stmt* st_;
};

}  // namespace swish::server
