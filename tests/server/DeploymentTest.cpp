/*
 * Starts a whole deployment through its shell script, loads it from six client threads while parts
 * of it are killed, then compares what clients were told with what the database holds. A
 * `Deployment` blocks in its constructor until the script reports an address or ends, then turns
 * the script's `deploy.env` into a map, from which the test takes addresses, process ids and
 * PostgreSQL settings. The client threads share one list of answers, whose count also decides when
 * each fault strikes. Process ids are gathered before `Stop`, because the links between processes
 * vanish with them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PgConnection.h"

namespace swish::server::test {

namespace {

using Clock = std::chrono::steady_clock;

// deploy/start as a child, in a process group of its own; its stdout read here.
class Deployment {
public:
    // `apart` only adds one flag; both ways ask for 3 processes and 2 threads. Returning does not
    // mean success: a failed start leaves `env_` empty, which `Up` reports.
    explicit Deployment(bool apart) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const std::string script = std::string(SWISH_SOURCE_DIR) + "/deploy/start";
        const std::string bin = std::filesystem::path(SWISH_SERVER_BIN).parent_path().string();
        pid_ = fork();
        if (pid_ == 0) {
            // The group takes the child's own pid as its id, so the destructor can signal `-pid_`
            // and reach the script together with the processes that stayed in its group.
            setpgid(0, 0);
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            if (apart)
                execl("/bin/bash", "bash", script.c_str(), "--processes", "3", "--threads", "2", "--bin", bin.c_str(),
                      "--apart", static_cast<char*>(nullptr));
            else
                execl("/bin/bash", "bash", script.c_str(), "--processes", "3", "--threads", "2", "--bin", bin.c_str(),
                      static_cast<char*>(nullptr));
            // Reached only when `execl` fails. `_exit` keeps the copied test process from running
            // its exit handlers or flushing inherited buffers, and 127 differs from the 3 that
            // `Unavailable` looks for, so this counts as a failure, not a skip.
            _exit(127);
        }
        // The parent must drop its write end: while it is open, `read` could not report end of
        // file after the child has ended, and a failed start would last the full 120 s.
        close(fds[1]);
        out_ = fds[0];
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < deadline && text_.find("deploy: listening on ") == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            // The 100 ms limit lets the loop look at its deadline even when the script is silent.
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[512];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            text_.append(buf, static_cast<std::size_t>(n));
        }
        std::istringstream lines(text_);
        // The prefix is 18 characters long, so `substr(18)` leaves just the path. If several lines
        // match, the last one counts.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("deploy: directory ", 0) == 0) dir_ = line.substr(18);
        std::ifstream env(dir_ + "/deploy.env");
        for (std::string line; std::getline(env, line);) {
            // Split at the first `=` only, since a value may hold more of them: `A="host=x
            // port=1"` gives the name `A` and the value `host=x port=1` once the quotes are off.
            // Escapes inside the quotes are kept as they are.
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
            env_[line.substr(0, eq)] = value;
        }
    }
    // The guard matters: once `Stop` or `Unavailable` has reaped the child, `pid_` is -1, and
    // `-pid_` would then address process 1. After a `Stop` that timed out, `pid_` is still set and
    // the group is killed here.
    ~Deployment() {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    bool Up() const { return env_.count("DEPLOY_URL") > 0; }
    // What it said; "unavailable" when nginx or PostgreSQL is not installed.
    const std::string& Said() const { return text_; }
    // Tells a missing prerequisite (exit status 3) from other failures. It reaps the child if that
    // has ended, so it gives a true answer once at most; a later call finds `pid_` at -1 and
    // returns false.
    bool Unavailable() {
        if (Up() || pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 3;
    }
    // An unknown name and an empty value look the same to the caller.
    std::string Env(const std::string& name) const {
        auto it = env_.find(name);
        return it == env_.end() ? std::string() : it->second;
    }
    // The PostgreSQL cluster's pg_ctl with `how`, as its owner.
    int PgCtl(const std::string& how) const {
        // With no owner named, `pg_ctl` runs as the current user. `-w` makes it wait up to 60 s
        // for the action to finish, so a 0 from `PgCtl` means the server is really down or up
        // again.
        const std::string as = Env("DEPLOY_PG_AS").empty() ? "" : "runuser -u " + Env("DEPLOY_PG_AS") + " -- ";
        return std::system((as + Env("DEPLOY_PG_BIN") + "/pg_ctl -D " + Env("DEPLOY_PG_DATA") + " -w -t 60 -l " +
                            Env("DEPLOY_PG_DATA") + "/../restart.log -o '" + Env("DEPLOY_PG_OPTIONS") + "' " + how +
                            " >/dev/null 2>&1")
                               .c_str());
    }
    // SIGTERM, then its exit status once it ends (-1 after `limit`).
    int Stop(std::chrono::seconds limit) {
        // Only the script is signalled, not its group, so that ending the other processes is left
        // to its own shutdown. The result is a raw wait status for `WIFEXITED`; the -1 of a
        // timeout does not pass as a normal exit.
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    const std::string& Dir() const { return dir_; }

private:
    // Positive only while there is a child to signal and reap; -1 once it is reaped.
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_, dir_;
    std::map<std::string, std::string> env_;
};

// Direct children only, and those started by the process's main thread, as Linux lists them per
// thread. A process that has ended gives an empty list.
std::vector<pid_t> Children(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> found;
    for (pid_t p; in >> p;) found.push_back(p);
    return found;
}

// A zombie counts as gone: it runs no more and only waits to be reaped. The state is looked for
// after the last `)` because a command name may itself hold spaces and parentheses, as in `12 (a)
// b) Z 1`.
bool Gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && stat.compare(paren + 1, 3, " Z ") == 0);
}

}  // namespace

// Uploads through nginx while a server process is killed and, later,
// PostgreSQL itself stops at once and starts again. Each client resends an
// upload until it is answered, with the same key (uid, device, local id);
// afterwards every answered upload is in the database exactly once, with
// the id it was answered. Both ways: three workers of one supervisor on one
// port, and three processes on ports of their own that nginx balances.
class DeploymentTest : public ::testing::TestWithParam<bool> {};

TEST_P(DeploymentTest, EveryAnsweredUploadIsStoredOnceThroughAKilledServerAndACrashedDatabase) {
    Deployment d(GetParam());
    // Asked before `Up`, so that only exit status 3 skips the test and any other failed start
    // fails it with the script's output.
    if (d.Unavailable()) GTEST_SKIP() << "deployment unavailable: " << d.Said();
    ASSERT_TRUE(d.Up()) << d.Said();
    const std::string url = d.Env("DEPLOY_URL");  // http://127.0.0.1:PORT/quimbastage
    // The client takes scheme, host and port only, so the path is cut off at the last slash and
    // put in front of each request instead.
    const std::string host = url.substr(0, url.rfind('/'));
    const std::string base = url.substr(url.rfind('/'));
    std::vector<pid_t> supervisors;
    std::istringstream pids(d.Env("DEPLOY_SERVER_PIDS"));
    for (pid_t p; pids >> p;) supervisors.push_back(p);
    ASSERT_EQ(supervisors.size(), GetParam() ? 3u : 1u);

    struct Stored {
        std::int64_t uid, localId, id;
    };
    constexpr int kClients = 6;
    constexpr int kRows = 120;  // a client's uploads: bounded, whatever the machine's speed
    std::mutex mutex;
    std::vector<Stored> answered;
    std::atomic<int> answers{0}, failures{0};
    // One deadline for registration, uploads and `waitFor`, so a deployment that never recovers
    // ends in a failed count, not a hang.
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client cli(host);
            cli.set_read_timeout(10, 0);
            // The registration is resent with its key too: one account however often.
            char key[65];
            // 64 hex digits and the terminator fill the buffer exactly. Client 0 sends 63 zeros
            // and a 1, and each client has a key of its own.
            std::snprintf(key, sizeof key, "%064x", c + 1);
            std::int64_t uid = 0, did = 0;
            std::string token;
            while (uid == 0 && Clock::now() < deadline) {
                auto r = cli.Get((base + "/login?uid=0&ver=0.1.0&did=deploy&model=t&width=1&height=1").c_str(),
                                 {{"Registration-Key", key}});
                if (r && r->status == 200) {
                    auto j = nlohmann::json::parse(r->body, nullptr, false);
                    uid = j.value("uid", 0);
                    did = j.value("did", 0);
                    token = j.value("token", "");
                }
            }
            for (int local = 1; local <= kRows && Clock::now() < deadline; ++local) {
                // Built once per upload, outside the retry loop, so a resend is identical to the
                // first try and carries the same key.
                const std::string target = base + "/report_booking?uid=" + std::to_string(uid) +
                                           "&did=" + std::to_string(did) + "&id=" + std::to_string(local) +
                                           "&event=1&type=2&delta=5&result=" + std::to_string(5 * local) +
                                           "&note=d&time=2027-01-04%2012%3A00%3A00&timelocal=2027-01-04%2012%3A00%3A00"
                                           "&sum=x&ver=0.1.0";
                for (;;) {
                    auto r = cli.Get(target.c_str(), {{"Authorization", "Bearer " + token}});
                    if (r && r->status == 200) {
                        auto j = nlohmann::json::parse(r->body, nullptr, false);
                        // The lock guards `answered`; the count is atomic so that `waitFor` can
                        // read it without the lock. An answer without an id is stored as 0 and
                        // shows up in the comparison with the table.
                        std::lock_guard<std::mutex> lock(mutex);
                        answered.push_back({uid, local, j.value("id_in_server", std::int64_t{0})});
                        ++answers;
                        break;
                    }
                    ++failures;  // unanswered or refused: the same upload again
                    if (Clock::now() >= deadline) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
    }
    auto waitFor = [&](int n) {
        while (answers < n && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // A quarter of the 720 uploads, 180, must be answered first, so the kill lands in the middle
    // of the load.
    waitFor(kClients * kRows / 4);
    const std::vector<pid_t> workers = Children(supervisors[0]);
    ASSERT_FALSE(workers.empty());
    ASSERT_EQ(kill(workers[0], SIGKILL), 0);
    const int beforeCrash = answers;
    // Another 180 answers counted from after the kill show that service went on, and put the
    // database crash at 360 answers or later.
    waitFor(beforeCrash + kClients * kRows / 4);
    // An immediate stop writes no final checkpoint, so the next start recovers from the
    // write-ahead log; answered rows must survive that.
    ASSERT_EQ(d.PgCtl("-m immediate stop"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(d.PgCtl("start"), 0);
    for (auto& t : clients) t.join();
    ASSERT_EQ(answers.load(), kClients * kRows) << "not every upload was answered in time";
    EXPECT_GT(failures.load(), 0) << "the faults went unnoticed: nothing was tested";

    PgConnection db(d.Env("DEPLOY_DATABASE"));
    PgResult rows = db.Exec("SELECT uid, local_id, count(*), min(id) FROM bookings GROUP BY uid, local_id");
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>> stored;
    for (int i = 0; i < rows.Rows(); ++i)
        stored[{rows.Int(i, 0), rows.Int(i, 1)}] = {rows.Int(i, 2), rows.Int(i, 3)};
    // Equal sizes rule out rows nobody was told of; the loop below then rules out lost, doubled
    // and renumbered ones.
    EXPECT_EQ(stored.size(), answered.size());
    for (const Stored& s : answered) {
        auto it = stored.find({s.uid, s.localId});
        ASSERT_NE(it, stored.end()) << "answered but lost: " << s.uid << "/" << s.localId;
        EXPECT_EQ(it->second.first, 1) << s.uid << "/" << s.localId;
        EXPECT_EQ(it->second.second, s.id) << "answered another id: " << s.uid << "/" << s.localId;
    }
    EXPECT_EQ(db.Exec("SELECT count(*) FROM accounts").Int(0, 0), kClients);

    // And it all stops: no process of it is left, nor its directory.
    std::vector<pid_t> parts = {static_cast<pid_t>(std::stoi(d.Env("DEPLOY_NGINX_PID")))};
    // Children are read again here, as the workers may have changed since the kill.
    for (pid_t s : supervisors) {
        parts.push_back(s);
        for (pid_t w : Children(s)) parts.push_back(w);
    }
    // The first line of this file is the main PostgreSQL process's pid. It is read before `Stop`,
    // since a server shutting down removes the file.
    std::ifstream postmaster(d.Env("DEPLOY_PG_DATA") + "/postmaster.pid");
    pid_t pg = 0;
    ASSERT_TRUE(postmaster >> pg);
    parts.push_back(pg);
    const int status = d.Stop(std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (pid_t p : parts) EXPECT_TRUE(Gone(p)) << "left running: " << p;
    EXPECT_FALSE(std::filesystem::exists(d.Dir()));
}

INSTANTIATE_TEST_SUITE_P(Ways, DeploymentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Apart" : "WorkersOnOnePort";
                         });

}  // namespace swish::server::test
