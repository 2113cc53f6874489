/*
 * Reads columns from a SQLite statement that DbRow neither steps nor finalizes. Number reads go
 * through Text and then ParseInt, and the 32-bit versions add a range check. The by-name overloads
 * look up the index first, so a missing column arrives as -1 and reads as NULL.
 */
#include "data/DbRow.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>

namespace swish {

int DbRow::ColumnCount() const { return sqlite3_column_count(stmt_); }

int DbRow::ColumnIndex(const std::string& name) const {
    const int n = ColumnCount();
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(stmt_, i);
        if (c && name == c) return i;
    }
    return -1;
}

std::string DbRow::ColumnName(int i) const {
    const char* c = sqlite3_column_name(stmt_, i);
    return c ? c : "";
}

bool DbRow::IsNull(int i) const { return i < 0 || sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

std::string DbRow::Text(int i) const {
    if (IsNull(i)) return "";
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    // Asked after sqlite3_column_text, so the length is that of the UTF-8 text just produced.
    const int len = sqlite3_column_bytes(stmt_, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(len)) : "";
}

std::optional<int64_t> DbRow::ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be used up: "12x" and "1.5" stop early, and 9223372036854775808 sets ec
    // as out of range.
    if (ec != std::errc() || p != e) return std::nullopt;
    return v;
}

std::optional<int64_t> DbRow::Int(int i) const {
    if (IsNull(i)) return std::nullopt;
    return ParseInt(Text(i));
}

int32_t DbRow::Int32Or(int i, int32_t fallback) const {
    auto v = Int(i);
    // Checked on the 64-bit value before the cast: 2147483648 gives the fallback instead of
    // wrapping.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return fallback;
    return static_cast<int32_t>(*v);
}

std::optional<int64_t> DbRow::Int64(int i) const {
    if (i < 0) return std::nullopt;
    const int type = sqlite3_column_type(stmt_, i);
    // Stricter than Int: a blob holding the characters 12 parses there but is refused here.
    if (type != SQLITE_INTEGER && type != SQLITE_TEXT) return std::nullopt;
    return Int(i);
}

std::optional<int32_t> DbRow::Int32(int i) const {
    auto v = Int64(i);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::string DbRow::Text(const std::string& name) const { return Text(ColumnIndex(name)); }
int64_t DbRow::IntOr(const std::string& name, int64_t fallback) const { return IntOr(ColumnIndex(name), fallback); }
int32_t DbRow::Int32Or(const std::string& name, int32_t fallback) const {
    return Int32Or(ColumnIndex(name), fallback);
}

}  // namespace swish
