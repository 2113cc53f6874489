/*
 * Owns one libpq result and reads its cells as text or integers; a move hands the pointer over, so
 * that just one object clears it.
 */
#include "PgResult.h"

#include <cstdlib>

namespace swish::server {

PgResult::~PgResult() {
    if (r_) PQclear(r_);
}

PgResult& PgResult::operator=(PgResult&& o) noexcept {
    if (this != &o) {
        if (r_) PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

int PgResult::Rows() const { return r_ ? PQntuples(r_) : 0; }

bool PgResult::IsNull(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }

std::string PgResult::Text(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
}

std::int64_t PgResult::Int(int row, int col) const {
    if (IsNull(row, col)) return 0;
    return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10);
}

std::int64_t PgResult::Affected() const {
    // PQcmdTuples gives an empty string for a statement that has no row count, which is answered
    // as 0.
    const char* n = r_ ? PQcmdTuples(r_) : "";
    return *n ? std::strtoll(n, nullptr, 10) : 0;
}

}  // namespace swish::server
