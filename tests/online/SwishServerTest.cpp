// The game's online controllers over the real web client against real
// swish-server processes on 127.0.0.1, through a small proxy in the test
// that can lose an answer, hold answers back, or change the server behind
// it (a reset server, another --server).
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "foundation/CustomConfig.h"
#include "online/BookingController.h"
#include "online/ProfileController.h"
#include "online/RegistrationKey.h"
#include "online/SessionToken.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ServerProcess.h"

namespace swish {
namespace {

using swish::testing::ServerProcess;

// Forwards every request to the server in front of which it stands.
class Proxy {
public:
    Proxy() {
        auto forward = [this](const httplib::Request& req, httplib::Response& res) { Forward(req, res); };
        server_.Get(".*", forward);
        server_.Post(".*", forward);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Proxy() {
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

    std::atomic<int> upstream{0};
    // Logins forwarded whose answer the game never gets (it hears 502).
    std::atomic<int> loginAnswersToLose{0};
    // Seconds each ledger answer is held back.
    std::atomic<double> bookingDelay{0};

    // The registration key header of each login, in order.
    std::vector<std::string> LoginKeys() {
        std::lock_guard<std::mutex> lock(mutex_);
        return loginKeys_;
    }

private:
    void Forward(const httplib::Request& req, httplib::Response& res) {
        const bool login = req.path.find("/login") != std::string::npos;
        if (login) {
            std::lock_guard<std::mutex> lock(mutex_);
            loginKeys_.push_back(req.get_header_value(RegistrationKey::HEADER));
        }
        httplib::Headers headers;
        for (const char* name : {"Authorization", RegistrationKey::HEADER})
            if (req.has_header(name)) headers.emplace(name, req.get_header_value(name));
        httplib::Client up("127.0.0.1", upstream.load());
        httplib::Result r = req.method == "POST"
                                ? up.Post(req.target.c_str(), headers, req.body, req.get_header_value("Content-Type").c_str())
                                : up.Get(req.target.c_str(), headers);
        if (req.path.find("/report_booking") != std::string::npos && bookingDelay.load() > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(bookingDelay.load()));
        if (!r || (login && loginAnswersToLose.fetch_sub(1) > 0)) {
            res.status = 502;
            return;
        }
        res.status = r->status;
        res.set_content(r->body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> loginKeys_;
};

class SwishServerTest : public EngineFixture {
protected:
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = std::string(SWISH_SOURCE_DIR) + "/tests/data/fixtures";
        return o;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        char tmpl[] = "/tmp/swish-servers.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        serversDir_ = tmpl;
        proxy_ = std::make_unique<Proxy>();
        first_ = StartServer("first");
        proxy_->upstream = first_->Port();
        PointAtProxy();
    }
    // Every run of the game asks the proxy (a restart resets the address).
    void PointAtProxy() { CustomConfig::SetServer("http://127.0.0.1:" + std::to_string(proxy_->Port())); }
    void TearDown() override {
        EngineFixture::TearDown();
        proxy_.reset();
        first_.reset();
        second_.reset();
        std::filesystem::remove_all(serversDir_);
    }

    std::unique_ptr<ServerProcess> StartServer(const std::string& name) {
        const std::string dir = serversDir_ + "/" + name;
        std::filesystem::create_directories(dir);
        auto s = std::make_unique<ServerProcess>(SWISH_SERVER_BIN, dir);
        EXPECT_GT(s->Port(), 0);
        return s;
    }
    // A fresh server behind the proxy from now on.
    void SwitchToSecondServer() {
        second_ = StartServer("second");
        proxy_->upstream = second_->Port();
    }
    // One number from a server's database.
    int64_t ServerCount(const std::string& name, const std::string& sql) {
        sqlite3* db = nullptr;
        int64_t n = -1;
        const std::string path = serversDir_ + "/" + name + "/swish-server.db";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }

    void StartGame() {
        PointAtProxy();
        ProfileController::CreateProcessObjects();
        GameObject::Create("Global")->AddComponent<BSKGameConfig>();
        RunFrame();
    }
    // Frames with a little wall-clock time between them, until done or 30 s.
    bool RunUntilWall(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static bool LoggedIn() { return ProfileController::instance && ProfileController::instance->isLoggedIn(); }
    static bool Drained() { return !BookingController::instance->HasWaitingWork(); }
    static bool Gem(int n) { return DataPlayer::getInstance().AddGem(n, BookingEventType::SHOP_REWARDED_AD); }
    // A finished play of level 3, waiting for upload.
    static void FinishedPlay() {
        DataLevelsTry& tries = DataLevelsTry::getInstance();
        const int64_t id = tries.Insert(3);
        tries.UpdateResult(id, 2, 450, 0, 10, {{"shoot", "20"}, {"goal", "12"}});
        tries.Insert(4);
    }
    static int64_t Uid() { return DataPlayer::getInstance().Uid(); }

    std::string serversDir_;
    std::unique_ptr<Proxy> proxy_;
    std::unique_ptr<ServerProcess> first_, second_;
};

TEST_F(SwishServerTest, ALostRegistrationAnswerMakesNoSecondAccount) {
    proxy_->loginAnswersToLose = 2;
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));

    // Three asks, one account: the one the game now holds.
    const std::vector<std::string> keys = proxy_->LoginKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(SessionToken::IsValid(keys[0])) << keys[0];
    for (const std::string& k : keys) EXPECT_EQ(k, keys[0]);
    EXPECT_EQ(ServerCount("first", "SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(ServerCount("first", "SELECT uid FROM accounts"), Uid());
    // The key is kept beside the save, the owner's only, and never logged.
    EXPECT_EQ(ReadFile(DataPath(RegistrationKey::FILE_NAME)), keys[0] + "\n");
    EXPECT_EQ(std::filesystem::status(DataPath(RegistrationKey::FILE_NAME)).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(LogContains(keys[0]));

    // A new save is a new player, even beside an old key file.
    StopEngine();
    std::filesystem::remove(DataPath("quimba"));
    std::filesystem::remove(DataPath(SessionToken::FILE_NAME));
    StartEngine();
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));
    ASSERT_EQ(proxy_->LoginKeys().size(), 4u);
    EXPECT_NE(proxy_->LoginKeys()[3], keys[0]);
    EXPECT_EQ(ServerCount("first", "SELECT COUNT(*) FROM accounts"), 2);
}

// What the first server holds of the game's records, and what the second.
struct Records {
    int64_t bookings, attempts;
};

TEST_F(SwishServerTest, AServerThatDoesNotKnowTheAccountAtLoginGetsANewOneWithTheUnsentRecords) {
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));
    ASSERT_TRUE(Gem(5));
    ASSERT_TRUE(RunUntilWall(Drained));
    const int64_t firstUid = Uid();

    // Records of the last moments of the run wait; the next run starts
    // against a server that never heard of its account.
    ASSERT_TRUE(Gem(6));
    FinishedPlay();
    Restart();
    SwitchToSecondServer();
    StartGame();
    ASSERT_TRUE(RunUntilWall([] { return LoggedIn() && Drained(); }));

    EXPECT_NE(Uid(), 0);
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(ServerCount("second", "SELECT uid FROM accounts"), Uid());
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM bookings WHERE uid=" + std::to_string(Uid())), 1);
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM bookings"), 1);
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM attempts WHERE uid=" + std::to_string(Uid())), 1);
    EXPECT_EQ(ServerCount("first", "SELECT COUNT(*) FROM bookings WHERE uid=" + std::to_string(firstUid)), 1);
    EXPECT_EQ(LogCount("the server does not know account " + std::to_string(firstUid)), 1);
}

TEST_F(SwishServerTest, AServerResetDuringPlayGetsANewAccountAndEachRecordOnce) {
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));
    ASSERT_TRUE(Gem(5));
    ASSERT_TRUE(Gem(6));
    ASSERT_TRUE(RunUntilWall(Drained));
    const int64_t firstUid = Uid();

    // The server behind the address is replaced by an empty one: the next
    // uploads hear 401.
    SwitchToSecondServer();
    ASSERT_TRUE(Gem(7));
    FinishedPlay();
    ASSERT_TRUE(Gem(8));
    ASSERT_TRUE(RunUntilWall([] { return LoggedIn() && Drained(); }));
    ASSERT_TRUE(RunUntilWall([] { return ProfileController::instance->isUserInited(); }));

    const Records first{ServerCount("first", "SELECT COUNT(*) FROM bookings"),
                        ServerCount("first", "SELECT COUNT(*) FROM attempts")};
    const Records second{ServerCount("second", "SELECT COUNT(*) FROM bookings WHERE uid=" + std::to_string(Uid())),
                         ServerCount("second", "SELECT COUNT(*) FROM attempts WHERE uid=" + std::to_string(Uid()))};
    EXPECT_EQ(first.bookings, 2);
    EXPECT_EQ(first.attempts, 0);
    EXPECT_EQ(second.bookings, 2);
    EXPECT_EQ(second.attempts, 1);
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM bookings"), 2);
    EXPECT_EQ(ServerCount("second", "SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(LogCount("the server does not know account " + std::to_string(firstUid)), 1);
    int unsent = -1;
    DBController::Query("SELECT COUNT(*) FROM t_booking WHERE server_id=0", {},
                        [&](const DbRow& r) { unsent = static_cast<int>(r.IntOr(0, -1)); });
    EXPECT_EQ(unsent, 0);
}

TEST_F(SwishServerTest, TheWaitForUploadsAtQuitCountsTheClockNotFrames) {
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));
    ASSERT_TRUE(RunUntilWall(Drained));
    proxy_->bookingDelay = 0.3;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Gem(1 + i));

    // Headless frames as fast as they go: ten seconds of them pass long
    // before the server has answered three rows.
    BookingController::instance->QuitAfterUploads(0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!engine().quitRequested() && std::chrono::steady_clock::now() < end) RunFrame();
    ASSERT_TRUE(engine().quitRequested());
    EXPECT_TRUE(Drained());
    EXPECT_FALSE(LogContains("BookingController.QuitAfterUploads rows left for the next run"));
    EXPECT_EQ(ServerCount("first", "SELECT COUNT(*) FROM bookings"), 3);
}

TEST_F(SwishServerTest, TheWaitForUploadsAtQuitEndsAfterItsSecondsOfClock) {
    StartGame();
    ASSERT_TRUE(RunUntilWall(LoggedIn));
    ASSERT_TRUE(RunUntilWall(Drained));
    proxy_->bookingDelay = 1.5;
    ASSERT_TRUE(Gem(1));

    const auto start = std::chrono::steady_clock::now();
    BookingController::instance->QuitAfterUploads(0, 0.5);
    const auto end = start + std::chrono::seconds(30);
    while (!engine().quitRequested() && std::chrono::steady_clock::now() < end) RunFrame();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(engine().quitRequested());
    EXPECT_GE(waited, 0.5);
    EXPECT_FALSE(Drained());
    EXPECT_TRUE(LogContains("BookingController.QuitAfterUploads rows left for the next run"));
}

}  // namespace
}  // namespace swish
