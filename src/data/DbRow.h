#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace swish {

// The current row of a running query, valid only inside the row callback.
// Numbers are read through their text form and parsed as decimal integers,
// so a value stored as text by an earlier release reads the same.
class DbRow {
public:
    explicit DbRow(sqlite3_stmt* stmt) : stmt_(stmt) {}

    int ColumnCount() const;
    // Index of the result column with that name, -1 when there is none.
    int ColumnIndex(const std::string& name) const;
    std::string ColumnName(int i) const;

    bool IsNull(int i) const;
    std::string Text(int i) const;  // "" for NULL
    // Decimal integer of the text form; nullopt for NULL or text that is not one.
    std::optional<int64_t> Int(int i) const;
    int64_t IntOr(int i, int64_t fallback) const { return Int(i).value_or(fallback); }
    // Narrowed to 32 bits; values outside give the fallback.
    int32_t Int32Or(int i, int32_t fallback) const;
    // A stored integer (an integer, or text of one); nullopt for anything
    // else: NULL, a fraction, a blob, other text. Int32: also nullopt for a
    // wider value.
    std::optional<int64_t> Int64(int i) const;
    std::optional<int32_t> Int32(int i) const;

    std::string Text(const std::string& name) const;
    int64_t IntOr(const std::string& name, int64_t fallback) const;
    int32_t Int32Or(const std::string& name, int32_t fallback) const;

    // Strict decimal parse of a whole text ("-12"; no blanks, no fraction).
    static std::optional<int64_t> ParseInt(const std::string& text);

private:
    sqlite3_stmt* stmt_;
};

}  // namespace swish
