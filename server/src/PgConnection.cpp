/*
 * Runs SQL over one libpq connection and turns its failures into PgError, which also tells whether
 * the connection was lost. Statement results pass through Check, which hands them on as a PgResult
 * or throws. Query remembers the statements it has prepared; they exist only in this server
 * session, so the map lives and dies with the connection.
 */
#include "PgConnection.h"

namespace swish::server {

PgConnection::PgConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        std::string why = PQerrorMessage(conn_);
        // The message had to be copied first, as PQfinish frees the buffer it lives in.
        PQfinish(conn_);
        conn_ = nullptr;
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw PgError("cannot connect to the database: " + why, "", true);
    }
    // An answered upload must survive a crash of the database too, whatever
    // the server's own default is.
    Exec("SET synchronous_commit TO on; SET client_encoding TO 'UTF8'; SET client_min_messages TO warning");
}

PgConnection::~PgConnection() {
    if (conn_) PQfinish(conn_);
}

// Reports what libpq last saw, without asking the server: a connection dropped while idle counts
// as usable until a statement fails on it.
bool PgConnection::Ok() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

int PgConnection::BackendPid() const { return PQbackendPID(conn_); }

// Takes over `r`: a good result goes into the PgResult, a bad one is cleared here once its
// SQLSTATE and message are copied out. A null `r` counts as a failure and takes its message from
// the connection.
PgResult PgConnection::Check(PGresult* r, const std::string& what) {
    const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return PgResult(r);
    std::string state;
    std::string message;
    if (r) {
        if (const char* st = PQresultErrorField(r, PG_DIAG_SQLSTATE)) state = st;
        message = PQresultErrorMessage(r);
        PQclear(r);
    }
    if (message.empty()) message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const bool lost = PQstatus(conn_) != CONNECTION_OK;
    throw PgError(what + ": " + message, state, lost);
}

PgResult PgConnection::Exec(const std::string& sql) { return Check(PQexec(conn_, sql.c_str()), "statement failed"); }

void PgConnection::CopyIn(const std::string& sql, const std::function<bool(std::string&)>& next) {
    PGresult* start = PQexec(conn_, sql.c_str());
    if (!start || PQresultStatus(start) != PGRES_COPY_IN) {
        // Throws if the statement failed; one that succeeded without starting a copy gets past
        // this and is refused by the next line.
        Check(start, "cannot copy");
        throw PgError("cannot copy: not a COPY FROM STDIN", "", false);
    }
    PQclear(start);
    std::string chunk;
    bool more = true;
    while (more) {
        chunk.clear();
        more = next(chunk);
        // Sent before `more` is tested, so the last chunk may come together with false.
        if (!chunk.empty() && PQputCopyData(conn_, chunk.data(), static_cast<int>(chunk.size())) != 1)
            throw PgError(std::string("copy failed: ") + PQerrorMessage(conn_), "", !Ok());
    }
    if (PQputCopyEnd(conn_, nullptr) != 1)
        throw PgError(std::string("copy failed: ") + PQerrorMessage(conn_), "", !Ok());
    // The copy's own result, then the end of the command.
    for (PGresult* r; (r = PQgetResult(conn_)) != nullptr;) Check(r, "copy failed");
}

// The SQL text is the key, so varying values belong in `params`; otherwise each new text would
// leave another prepared statement on the server. A failed prepare adds no entry, and its name is
// used again.
PgResult PgConnection::Query(const char* sql, const std::vector<PgParam>& params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size() + 1);
        Check(PQprepare(conn_, name.c_str(), sql, 0, nullptr), "cannot prepare");
        it = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params) values.push_back(p.value ? p.value->c_str() : nullptr);
    return Check(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                nullptr, 0),
                 "statement failed");
}

}  // namespace swish::server
