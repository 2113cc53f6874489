/*
 * Runs the real server program as a child process and checks what is left after it is killed or
 * can no longer write. One test loads it from several threads, ends it with SIGKILL and starts it
 * again on the same data; each upload answered before the kill must get its old id back. The other
 * limits the file size, so that SQLite writes start to fail while the process has to keep
 * answering. Both rely on status 0 meaning that no answer came, as opposed to an answer with an
 * error.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ServerFixture.h"
#include "support/ServerProcess.h"


namespace swish::server::test {

using swish::testing::ServerProcess;

namespace {

// No answer leaves the Answer as it was created, with status 0, which the callers test for. The
// client comes from the caller, so many uploads can share one.
Answer Send(httplib::Client& cli, const std::string& target, const std::string& token) {
    Answer a;
    auto r = cli.Get(target.c_str(), {{"Authorization", "Bearer " + token}});
    if (!r) return a;
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}

}  // namespace

// Adds a scratch directory and a way to start the program to any fixture. The base is a parameter
// because one test runs on each store kind and the other on a plain ServerFixture. Members of the
// base need this-> where nothing else tells the compiler that they depend on Base.
template <class Base>
class CrashFixture : public Base {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be an array of its
        // own and not a pointer to a literal.
        char tmpl[] = "/tmp/swish-server-crash.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        crashDir_ = tmpl;
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        // Removed last, after the base has cleaned up. The server processes are locals of the
        // tests and are already gone by then.
        std::filesystem::remove_all(crashDir_);
    }
    // The server program on the test's store.
    std::unique_ptr<ServerProcess> Program(const std::string& data, rlim_t fileSizeLimit = 0) {
        std::vector<std::string> extra;
        // On PostgreSQL the program gets the fixture's database, so a restart finds the same rows
        // there. The data directory is passed either way.
        if (this->Kind() == StoreKind::Postgres) extra = {"--database", this->conninfo_};
        return std::make_unique<ServerProcess>(SWISH_SERVER_BIN, data, fileSizeLimit, extra);
    }
    std::string crashDir_;
};
using CrashTest = CrashFixture<StoreTest>;
INSTANTIATE_TEST_SUITE_P(Stores, CrashTest, StoreKinds(), StoreName);
using SqliteCrashTest = CrashFixture<ServerFixture>;

TEST_P(CrashTest, EveryUploadAnsweredBeforeASigkillIsThereAfterTheRestart) {
    std::string data = crashDir_ + "/data";
    std::filesystem::create_directories(data);
    auto server = Program(data);
    ASSERT_GT(server->Port(), 0);
    std::string token;
    std::int64_t uid = 0, did = 0;
    {
        httplib::Client cli("127.0.0.1", server->Port());
        auto r = cli.Get("/quimbastage/login?uid=0&ver=0.1.0&did=crash&model=test&width=1&height=1");
        ASSERT_TRUE(r);
        auto j = nlohmann::json::parse(r->body);
        token = j["token"];
        uid = j["uid"];
        did = j["did"];
    }
    // Bounded load: 8 senders, at most 400 rows each; the kill comes once
    // 300 rows are answered (or when every sender is done), however fast
    // the machine is.
    struct Answered {
        // The full request is kept, so that after the restart exactly the same upload can be sent
        // again.
        std::string target;
        std::int64_t localId, idInServer;
    };
    std::mutex mutex;
    std::vector<Answered> answered;
    std::atomic<bool> stop{false};
    std::atomic<int> sendersDone{0};
    std::vector<std::thread> senders;
    Player p{uid, did, token};
    for (int t = 0; t < 8; ++t) {
        senders.emplace_back([&, t] {
            httplib::Client cli("127.0.0.1", server->Port());
            cli.set_connection_timeout(2);
            cli.set_read_timeout(2);
            for (int k = 1; k <= 400 && !stop; ++k) {
                // Each sender has its own range of local ids: 1001 to 1400 for the first and 8001
                // to 8400 for the last. With at most 400 rows each they never overlap, so no
                // upload is taken for a repeat of another sender's.
                std::int64_t localId = (t + 1) * 1000 + k;
                std::string target =
                    "/quimbastage/report_booking?" + Query(Booking(p, localId, 2, 1, k, "crash row"));
                Answer a = Send(cli, target, token);
                // No answer means that nothing was promised, so the row is not recorded. After the
                // kill the sender stops here; before it, a single timeout only costs that row.
                if (a.status == 0) {
                    if (stop) break;
                    continue;
                }
                std::int64_t id = a.body.value("id_in_server", std::int64_t{0});
                if (a.status == 200 && id > 0) {
                    // Recorded only once the answer has arrived. A row that was stored but not
                    // answered before the kill is not claimed.
                    std::lock_guard<std::mutex> lock(mutex);
                    answered.push_back({target, localId, id});
                }
            }
            ++sendersDone;
        });
    }
    // The lock is held only for the size check and released before the sleep, so the senders are
    // not held up. The 8 must match the number of threads started above.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (answered.size() >= 300) break;
        }
        if (sendersDone == 8) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The kill comes before stop is set, so that senders may still be in the middle of an upload
    // when the server dies.
    int status = server->Signal(SIGKILL);
    stop = true;
    // After the joins no other thread touches the list, so it is read below without the lock.
    for (auto& s : senders) s.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(answered.size(), 100u) << "too little load before the kill";

    // Restarted on the same directory, the server has every answered row
    // and gives each the id it answered before.
    server = Program(data);
    httplib::Client cli("127.0.0.1", server->Port());
    for (const Answered& a : answered) {
        Answer again = Send(cli, a.target, token);
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(again.body.value("id_in_server", std::int64_t{0}), a.idInServer) << a.localId;
    }
    // A wait status of 0 means a normal exit with code 0. The program has ended before its store
    // is read directly.
    EXPECT_EQ(server->Signal(SIGTERM), 0);
    // The query helper reads the store under dir_, so the program's directory takes its place for
    // a moment. The loop uses EXPECT rather than ASSERT, so the swap back is reached even after a
    // mismatch and the fixture keeps its own directory for cleaning up.
    dir_.swap(data);  // read that store's file
    for (const Answered& a : answered)
        EXPECT_EQ(DbInt("SELECT local_id FROM bookings WHERE id=" + std::to_string(a.idInServer)), a.localId);
    dir_.swap(data);
}

}  // namespace swish::server::test

namespace swish::server::test {

// Runs on SQLite only, where the server process writes the database file itself and a limit on
// that process takes effect. With PostgreSQL the writes happen in another process.
TEST_F(SqliteCrashTest, AWriteThatCannotGrowTheFileIsAnswered500AndTheServerLivesOn) {
    std::string data = crashDir_ + "/data";
    std::filesystem::create_directories(data);
    // 256 KiB: the write-ahead log reaches it after some dozens of commits.
    auto server = std::make_unique<ServerProcess>(SWISH_SERVER_BIN, data, 256 * 1024);
    ASSERT_GT(server->Port(), 0);
    httplib::Client cli("127.0.0.1", server->Port());
    cli.set_read_timeout(10);
    auto r = cli.Get("/quimbastage/login?uid=0&ver=0.1.0&did=fsize&model=test&width=1&height=1");
    ASSERT_TRUE(r);
    auto j = nlohmann::json::parse(r->body);
    Player p{j["uid"], j["did"], j["token"]};
    int ok = 0, failed = 0;
    // Goes on past the first failure to three, which shows that the server still answers after a
    // failed write. The bound of 2000 ends the loop if the limit never bites, and the check of
    // failed below then reports it.
    for (int k = 1; k <= 2000 && failed < 3; ++k) {
        Answer a = Send(cli, "/quimbastage/report_booking?" + Query(Booking(p, k, 2, 1, k, std::string(100, 'n'))),
                        p.token);
        // Status 0 here means that the connection gave no answer, which is the very outcome this
        // test rules out, so it stops at once.
        ASSERT_NE(a.status, 0) << "no answer to upload " << k << ": the server died";
        if (a.status == 200) ++ok;
        else {
            EXPECT_EQ(a.status, 500) << a.body.dump();
            ++failed;
        }
    }
    EXPECT_GT(ok, 0);
    EXPECT_EQ(failed, 3) << "the limit was never reached";
    EXPECT_TRUE(server->Running());
    // A request other than an upload must still be answered normally once writes have failed.
    auto t = cli.Get("/quimbastage/time?uid=0");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->status, 200);
    int status = server->Signal(SIGTERM);
    // Going over a file size limit raises SIGXFSZ, which ends a process by default. A normal exit
    // on SIGTERM shows that the server got through to its own shutdown.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace swish::server::test
