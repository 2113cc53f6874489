#pragma once
#include <memory>
#include <mutex>
#include <string>

namespace swish::server::test {

// A throwaway PostgreSQL cluster for the tests of one binary: made by initdb
// in a temporary directory (as the "postgres" user when the tests run as
// root, since initdb refuses root), served on a Unix socket in that
// directory only (no TCP port), with fsync on; started at the first test
// that asks for it and stopped when the binary exits.
class PgCluster {
public:
    // The running cluster, or null with `why` when PostgreSQL's programs
    // are not installed or it would not start.
    static PgCluster* Get(std::string& why);
    ~PgCluster();

    // A new empty database; its libpq connection string.
    std::string NewDatabase();
    void DropDatabase(const std::string& conninfo);
    // The connection string of the cluster's maintenance database.
    std::string Admin() const { return Conninfo("postgres"); }
    std::string Conninfo(const std::string& database) const;
    // The directory of PostgreSQL's programs (initdb, pg_ctl, psql, pgbench).
    const std::string& BinDir() const { return bin_; }

private:
    PgCluster() = default;
    bool Start(std::string& why);
    // `command` as the cluster's owner.
    std::string AsOwner(const std::string& command) const;

    std::string bin_, dir_, socket_;
    bool asPostgres_ = false;
    bool started_ = false;
    std::mutex mutex_;
    int databases_ = 0;
};

}  // namespace swish::server::test
