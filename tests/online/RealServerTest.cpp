/*
 * Starts an HTTP server inside the test, lets the game's controllers talk to it through their
 * normal web client, and checks what reached the server and what went into the log. Handlers run
 * on the server's threads while frames run on the test thread, so booked values pass between them
 * in vectors under one mutex. Both tests create the process objects and the configuration object,
 * run one frame, then poll with RunUntil, because answers arrive in wall-clock time and not after
 * a fixed number of frames.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "foundation/CustomConfig.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// The controllers over the real web client (libcurl) against an HTTP server
// on 127.0.0.1: what arrives is what a server reads.
class RealServerTest : public EngineFixture {
protected:
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = std::string(SWISH_SOURCE_DIR) + "/tests/data/fixtures";
        return o;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        const std::string base = CustomConfig::kServerPath;
        server_.Get(base + "/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ret\":0,\"uid\":77,\"did\":9,\"token\":\"" + kToken + "\"}", "application/json");
        });
        server_.Get(base + "/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"time\":\"2026-03-01 11:00:00\"}", "application/json");
        });
        server_.Get(base + "/report_booking", [this](const httplib::Request& req, httplib::Response& res) {
            // The three vectors get one entry each under the same lock, so equal indexes belong to
            // the same booking.
            std::lock_guard<std::mutex> lock(mutex_);
            notes_.push_back(req.get_param_value("note"));
            times_.push_back(req.get_param_value("time"));
            auth_.push_back(req.get_header_value("Authorization"));
            // The count is taken after the push, so the first booking gets id 1 and not 0.
            res.set_content("{\"ret\":0,\"id_in_server\":" + std::to_string(notes_.size()) + "}", "application/json");
        });
        // Answers far longer than a game answer: one under the size cap, one over.
        server_.Get(base + "/queryuser", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kLongUser, "application/json");
        });
        server_.Post(base + "/snapshot", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * 1024 * 1024, ' ') + "{\"ret\":0}", "application/json");
        });
        // Requests without a route above end in 404. They keep that status but get a JSON body
        // with ret 0.
        server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.status == 404) res.set_content("{\"ret\":0}", "application/json");
        });
        const int port = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so its number is known here and the thread
        // only has to listen.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Set only once the server is running and before a test creates the controllers, so the
        // first login already goes to this port.
        CustomConfig::SetServer("http://127.0.0.1:" + std::to_string(port));
    }
    void TearDown() override {
        // The engine goes down first, while the server can still answer. The join must follow
        // stop(), because the thread stays in listen_after_bind until then.
        EngineFixture::TearDown();
        server_.stop();
        thread_.join();
    }
    // Frames with a little wall-clock time between them, until done or 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Takes the mutex itself, so a caller must not hold it: std::mutex cannot be locked twice by
    // one thread.
    size_t Booked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_.size();
    }

    static inline const std::string kToken = std::string(64, 'c');
    // 600 * 1024 is 614400 bytes plus the short wrapper, under the cap of 1048576. The snapshot
    // answer, with 2097152 spaces before its JSON, is over it.
    static inline const std::string kLongUser =
        "{\"ret\":0,\"user\":{},\"pad\":\"" + std::string(600 * 1024, 'p') + "\"}";
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> notes_, times_, auth_;
};

TEST_F(RealServerTest, LedgerValuesWithSpacesAndAmpersandsArriveWhole) {
    ProfileController::CreateProcessObjects();
    GameObject::Create("Global")->AddComponent<BSKGameConfig>();
    RunFrame();
    // The space, "&" and "=" would break up a query string if they were sent unencoded.
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(4, BookingEventType::SHOP_REWARDED_AD, "a b&c=d"));
    ASSERT_TRUE(RunUntil([] { return DataPlayer::getInstance().Uid() == 77; }));
    ASSERT_TRUE(RunUntil([this] { return Booked() >= 1; }));
    // Locked only after the waiting is over, since the condition above locks the same mutex
    // through Booked().
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(notes_[0], "a b&c=d");
    EXPECT_EQ(times_[0].size(), 19u);  // "yyyy-MM-dd HH:mm:ss", its space intact
    EXPECT_EQ(auth_[0], "Bearer " + kToken);
    EXPECT_TRUE(TimeManager::instance->isDateTimeInited());
}

TEST_F(RealServerTest, LongAnswersAreLoggedByTheirStartAndOversizedOnesFailAsLostConnections) {
    ProfileController::CreateProcessObjects();
    GameObject::Create("Global")->AddComponent<BSKGameConfig>();
    RunFrame();
    ASSERT_TRUE(RunUntil([] { return ProfileController::instance->isUserInited(); }));
    ASSERT_TRUE(RunUntil([this] { return LogContains("ProfileController.Snapshot Web Error: "); }));

    // Read in full, logged by its start and its length.
    EXPECT_TRUE(LogContains("ProfileController.QueryUser Received: {\"ret\":0,\"user\":{},\"pad\":\"ppp"));
    EXPECT_TRUE(LogContains("... (" + std::to_string(kLongUser.size()) + " bytes)"));
    // Over the cap: nothing of it is read, and it is tried again like a lost connection.
    EXPECT_TRUE(LogContains("ProfileController.Snapshot Web Error: answer larger than 1048576 bytes"));
    EXPECT_FALSE(LogContains("ProfileController.Snapshot Received"));
    // Holds for the whole log, so neither long body slipped in by another line. A failure prints
    // just the first 100 characters.
    for (const std::string& line : LogLines()) EXPECT_LT(line.size(), 600u) << line.substr(0, 100);
}

}  // namespace
}  // namespace swish
