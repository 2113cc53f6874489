#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace swish::server {

// One SQLite connection with its prepared statements kept for reuse. Used by
// one thread at a time.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Exec(const char* sql);
    // One statement without rows, prepared once (BEGIN, SAVEPOINT, COMMIT,
    // ... of every write).
    void Run(const char* sql);
    // The statement for `sql`, prepared once; the caller resets it.
    sqlite3_stmt* Prepared(const char* sql);
    std::int64_t LastInsertId() const;
    sqlite3* Handle() const { return db_; }

private:
    // Looked up by the text itself: a look-up makes no copy of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const { return std::hash<std::string_view>()(sql); }
    };
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

}  // namespace swish::server
