#pragma once
#include <libpq-fe.h>

#include <cstdint>
#include <string>

namespace swish::server {

// The rows of one statement (text format), freed with it.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult();
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int Rows() const;
    bool IsNull(int row, int col) const;
    std::string Text(int row, int col) const;
    // 0 for NULL.
    std::int64_t Int(int row, int col) const;
    // Rows an INSERT, UPDATE or DELETE touched.
    std::int64_t Affected() const;

private:
    PGresult* r_ = nullptr;
};

}  // namespace swish::server
