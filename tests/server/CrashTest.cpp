/*
 * Checks that an upload the server has answered survives a sudden kill. A real server process is
 * loaded by eight client threads, which note each row's id once it is answered; the process is
 * then killed and started again on the same directory. Every noted request is sent a second time
 * and must get its old id, and at the end the database file is read directly. The order matters:
 * kill, join the senders, restart, ask again, stop, read the file.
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

Answer Send(httplib::Client& cli, const std::string& target, const std::string& token) {
    Answer a;
    auto r = cli.Get(target.c_str(), {{"Authorization", "Bearer " + token}});
    // Without a response the answer goes back as it was created, and the callers see a status of
    // 0.
    if (!r) return a;
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}

}  // namespace

class CrashTest : public ServerFixture {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it has to be a writable copy and not a
        // pointer to the literal.
        char tmpl[] = "/tmp/swish-server-crash.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        crashDir_ = tmpl;
        ServerFixture::SetUp();
    }
    void TearDown() override {
        ServerFixture::TearDown();
        std::filesystem::remove_all(crashDir_);
    }
    std::string crashDir_;
};

TEST_F(CrashTest, EveryUploadAnsweredBeforeASigkillIsThereAfterTheRestart) {
    std::string data = crashDir_ + "/data";
    std::filesystem::create_directories(data);
    auto server = std::make_unique<ServerProcess>(SWISH_SERVER_BIN, data);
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
    // 300 rows are answered (or after 10 s).
    struct Answered {
        std::string target;
        std::int64_t localId, idInServer;
    };
    std::mutex mutex;
    std::vector<Answered> answered;
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    Player p{uid, did, token};
    for (int t = 0; t < 8; ++t) {
        senders.emplace_back([&, t] {
            // Each sender has its own client. The short timeouts keep a sender from hanging on the
            // killed server and holding up the join.
            httplib::Client cli("127.0.0.1", server->Port());
            cli.set_connection_timeout(2);
            cli.set_read_timeout(2);
            for (int k = 1; k <= 400 && !stop; ++k) {
                // The sender number keeps the ids apart: the first uses 1001 to 1400, the last
                // 8001 to 8400. The scheme holds while k stays below 1000.
                std::int64_t localId = (t + 1) * 1000 + k;
                std::string target =
                    "/quimbastage/report_booking?" + Query(Booking(p, localId, 2, 1, k, "crash row"));
                Answer a = Send(cli, target, token);
                if (a.status == 0) {
                    if (stop) break;
                    // A row without an answer is skipped and not noted, because it may or may not
                    // have been stored; the test makes claims about answered rows alone.
                    continue;
                }
                std::int64_t id = a.body.value("id_in_server", std::int64_t{0});
                if (a.status == 200 && id > 0) {
                    std::lock_guard<std::mutex> lock(mutex);
                    answered.push_back({target, localId, id});
                }
            }
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (answered.size() >= 300) break;
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The kill comes before stop is set, so that it can strike while uploads are still under way.
    int status = server->Signal(SIGKILL);
    stop = true;
    // The senders read the server pointer and fill the list, so they must all have ended before
    // the process object is replaced and the list is read without the lock.
    for (auto& s : senders) s.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    // The floor lies below the 300 aimed for, because a slow machine may leave the wait by its
    // deadline.
    ASSERT_GE(answered.size(), 100u) << "too little load before the kill";

    // Restarted on the same directory, the server has every answered row
    // and gives each the id it answered before.
    server = std::make_unique<ServerProcess>(SWISH_SERVER_BIN, data);
    httplib::Client cli("127.0.0.1", server->Port());
    for (const Answered& a : answered) {
        // The same target carries the same local id, so the server must recognise the row and not
        // store it under a new id.
        Answer again = Send(cli, a.target, token);
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(again.body.value("id_in_server", std::int64_t{0}), a.idInServer) << a.localId;
    }
    EXPECT_EQ(server->Signal(SIGTERM), 0);
    // DbInt looks in dir_, so the two paths are exchanged for the reads and put back for the
    // fixture's TearDown. The loop uses EXPECT, since a failing ASSERT would return before the
    // second swap.
    dir_.swap(data);  // read that store's file
    for (const Answered& a : answered)
        EXPECT_EQ(DbInt("SELECT local_id FROM bookings WHERE id=" + std::to_string(a.idInServer)), a.localId);
    dir_.swap(data);
}

}  // namespace swish::server::test
