#pragma once
#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "PgResult.h"
#include "Store.h"

namespace swish::server {

// A failed statement or a connection that broke. `state` is the SQLSTATE
// ("" when the connection itself failed).
struct PgError : StoreError {
    PgError(const std::string& what, std::string sqlState, bool lost)
        : StoreError(what), state(std::move(sqlState)), connectionLost(lost) {}
    std::string state;
    bool connectionLost;
    // A serialization failure or a deadlock: the transaction may simply run again.
    bool Transient() const { return state == "40001" || state == "40P01"; }
};

// One statement parameter, sent as text; NULL when empty.
struct PgParam {
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    PgParam(T v) : value(std::to_string(v)) {}
    PgParam(std::string v) : value(std::move(v)) {}
    PgParam(const char* v) : value(std::string(v)) {}
    PgParam(std::nullopt_t) {}
    std::optional<std::string> value;
};

// One libpq connection (a URI "postgresql://..." or "key=value" words) with
// its statements prepared once, on first use. Used by one thread at a time.
// Every session commits synchronously: a COMMIT returns once the server has
// flushed it to its write-ahead log.
class PgConnection {
public:
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Statements without parameters (several may be joined by ";"); the
    // rows of the last.
    PgResult Exec(const std::string& sql);
    // One statement with parameters ($1, $2, ...), prepared on this connection once.
    PgResult Query(const char* sql, const std::vector<PgParam>& params = {});
    // COPY ... FROM STDIN: `next` fills the chunk of rows (text format) to
    // send and returns false once there are no more.
    void CopyIn(const std::string& sql, const std::function<bool(std::string&)>& next);
    // Whether the connection is still usable.
    bool Ok() const;
    // The server process behind this connection.
    int BackendPid() const;

private:
    PgResult Check(PGresult* r, const std::string& what);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace swish::server
