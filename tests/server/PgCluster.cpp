/*
 * Gives a test binary one private PostgreSQL server, started at the first `Get` and shared by
 * later callers, with a fresh database for each `NewDatabase` call. `Start` finds the programs,
 * clears away clusters whose owners have died, then creates and starts its own under a temporary
 * directory. The destructor stops the server and deletes that directory. Commands go through
 * `AsOwner`, because PostgreSQL refuses to run as root.
 */
#include "PgCluster.h"

#include <errno.h>
#include <glob.h>
#include <signal.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "PgConnection.h"

namespace swish::server::test {

namespace {

// Trailing newlines and spaces are cut so the result can serve as a path. The exit status is
// ignored: a command that fails without printing gives an empty string.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool HasInitdb(const std::string& dir) { return !dir.empty() && access((dir + "/initdb").c_str(), X_OK) == 0; }

// pg_config names the server's programs; else the newest of Debian's versions.
std::string FindBinDir() {
    std::string dir = Output("pg_config --bindir 2>/dev/null");
    // `pg_config` can be installed without the server, so its answer counts only if `initdb` is
    // there.
    if (HasInitdb(dir)) return dir;
    std::vector<std::string> found;
    glob_t g{};
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0)
        for (std::size_t i = 0; i < g.gl_pathc; ++i)
            found.push_back(std::filesystem::path(g.gl_pathv[i]).parent_path().string());
    globfree(&g);
    // Compared as numbers, since as text `9.6` would sort after `16`. `/usr/lib/postgresql/16/bin`
    // gives 16.
    auto version = [](const std::string& bin) {
        return std::atoi(std::filesystem::path(bin).parent_path().filename().c_str());
    };
    std::sort(found.begin(), found.end(),
              [&](const std::string& a, const std::string& b) { return version(a) < version(b); });
    return found.empty() ? std::string() : found.back();
}

// Clusters of test binaries that were killed before they could stop theirs.
void StopOrphans(const std::string& bin, bool asPostgres) {
    glob_t g{};
    if (glob("/tmp/swish-pg.*/owner", 0, nullptr, &g) == 0) {
        for (std::size_t i = 0; i < g.gl_pathc; ++i) {
            const std::string dir = std::filesystem::path(g.gl_pathv[i]).parent_path().string();
            FILE* f = std::fopen(g.gl_pathv[i], "r");
            long pid = 0;
            if (f) {
                if (std::fscanf(f, "%ld", &pid) != 1) pid = 0;
                std::fclose(f);
            }
            // Signal 0 only asks whether the process exists. Just `ESRCH` proves the owner dead; a
            // live owner, one of another user (`EPERM`) or an unreadable pid leaves the cluster
            // alone.
            if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            // The server can outlive its test binary, so it is stopped before its files are
            // removed.
            const std::string stop = bin + "/pg_ctl -D " + dir + "/data -m immediate -w stop >/dev/null 2>&1";
            std::system((asPostgres ? "runuser -u postgres -- " + stop : stop).c_str());
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    globfree(&g);
}

std::unique_ptr<PgCluster> gCluster;
std::string gWhy;
std::once_flag gOnce;

}  // namespace

// The start is tried once per process, even if it fails: later calls get the same null and the
// same reason. After a success `why` is empty.
PgCluster* PgCluster::Get(std::string& why) {
    std::call_once(gOnce, [] {
        std::unique_ptr<PgCluster> c(new PgCluster());
        if (c->Start(gWhy)) gCluster = std::move(c);
    });
    why = gWhy;
    return gCluster.get();
}

std::string PgCluster::AsOwner(const std::string& command) const {
    return asPostgres_ ? "runuser -u postgres -- " + command : command;
}

bool PgCluster::Start(std::string& why) {
    bin_ = FindBinDir();
    if (bin_.empty()) {
        why = "PostgreSQL is not installed (no initdb; scripts/setup installs it): PostgreSQL store tests skipped";
        return false;
    }
    char tmpl[] = "/tmp/swish-pg.XXXXXX";
    if (!mkdtemp(tmpl)) {
        why = "no temporary directory for the PostgreSQL cluster";
        return false;
    }
    dir_ = tmpl;
    // With `listen_addresses` empty the server opens no TCP port; 5432 merely names the socket
    // file in this directory, so clusters of parallel test binaries do not collide.
    socket_ = dir_;
    // Runs before this cluster's own `owner` file is written, so the search cannot match the new
    // directory.
    StopOrphans(bin_, geteuid() == 0);
    if (FILE* owner = std::fopen((dir_ + "/owner").c_str(), "w")) {
        std::fprintf(owner, "%ld\n", static_cast<long>(getpid()));
        std::fclose(owner);
    }
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        // `mkdtemp` makes a directory only its creator can enter, so it must be handed over before
        // `initdb` runs as `postgres`.
        if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            why = "running as root without a postgres user to own the test cluster";
            return false;
        }
        asPostgres_ = true;
    }
    // initdb's own files need no sync (the cluster lives for one binary);
    // the server runs with fsync on, as in production.
    const std::string data = dir_ + "/data";
    if (std::system(AsOwner(bin_ + "/initdb -D " + data + " -A trust -U postgres -E UTF8 --locale=C --no-sync >" +
                            dir_ + "/initdb.log 2>&1")
                        .c_str()) != 0) {
        why = "initdb failed: see " + dir_ + "/initdb.log";
        return false;
    }
    const std::string options = "-k " + socket_ +
                                " -c listen_addresses= -p 5432 -c fsync=on -c synchronous_commit=on "
                                "-c shared_buffers=16MB -c max_connections=200";
    if (std::system(AsOwner(bin_ + "/pg_ctl -D " + data + " -w -t 60 -l " + dir_ + "/server.log -o '" + options +
                            "' start >/dev/null 2>&1")
                        .c_str()) != 0) {
        why = "the PostgreSQL test cluster did not start: see " + dir_ + "/server.log";
        return false;
    }
    // Set last, so the destructor calls `pg_ctl` only for a server that came up, while the
    // directory is removed after a failed start too.
    started_ = true;
    return true;
}

PgCluster::~PgCluster() {
    if (started_)
        std::system(AsOwner(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

// `dbname` must stay last: `DropDatabase` takes whatever follows the final `=`.
std::string PgCluster::Conninfo(const std::string& database) const {
    return "host=" + socket_ + " port=5432 user=postgres dbname=" + database;
}

std::string PgCluster::NewDatabase() {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The pid keeps names apart between processes and the counter within one, as in `t812_3`.
        // The lock covers only the counter, so databases can be created in parallel.
        name = "t" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    }
    PgConnection admin(Admin());
    admin.Exec("CREATE DATABASE " + name);
    return Conninfo(name);
}

void PgCluster::DropDatabase(const std::string& conninfo) {
    const std::string name = conninfo.substr(conninfo.rfind('=') + 1);
    PgConnection admin(Admin());
    // `FORCE` ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    admin.Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

}  // namespace swish::server::test
