#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "PgStore.h"
#include "ServerTime.h"
#include "SqliteStore.h"

namespace swish::server::test {

using Params = std::vector<std::pair<std::string, std::string>>;

// The store a server test runs on.
enum class StoreKind { Sqlite, Postgres };
inline void PrintTo(StoreKind k, std::ostream* os) { *os << (k == StoreKind::Sqlite ? "Sqlite" : "Postgres"); }

struct Answer {
    int status = 0;  // 0: no answer (transport failure)
    nlohmann::json body;
};

struct Player {
    std::int64_t uid = 0, did = 0;
    std::string token;
};

// Percent-encodes a value as the game does: unreserved characters stay,
// every other byte becomes %XX.
std::string Encode(const std::string& value);
std::string Query(const Params& params);

// A real server on 127.0.0.1 (free port) over a fresh data directory (and,
// on PostgreSQL, a fresh database of the binary's test cluster), and a
// client that talks to it as the game does.
class ServerFixture : public ::testing::Test {
protected:
    // The tests make many players from one address: no sign-up limit here
    // unless a test sets one.
    ServerFixture() { options_.signupBurst = 1000000; }
    void SetUp() override;
    void TearDown() override;
    // Stops the server and opens the same data directory again.
    void Restart();
    // The same, running `whileStopped` in between (an older store's shape).
    void Restart(const std::function<void()>& whileStopped);

    Answer Get(const std::string& path, const Params& params, const std::string& token = "");
    Answer PostForm(const std::string& path, const Params& query, const Params& form, const std::string& token = "");
    Answer Raw(const std::string& method, const std::string& target, const std::string& body = "");

    // The server's clock: the real one until a test fixes it.
    void SetNow(std::int64_t t) { fixedNow_ = t; }
    std::int64_t Now() const { return fixedNow_ ? fixedNow_.load() : ServerTime::Now(); }

    Player NewPlayer();
    // A ledger row's parameters, with its correct checksum.
    Params Booking(const Player& p, std::int64_t localId, std::int64_t type, std::int64_t delta, std::int64_t result,
                   const std::string& note = "");
    // An attempt's parameters; `end` is its server-clock end time.
    Params Attempt(const Player& p, std::int64_t level, std::int64_t pass, std::int64_t score,
                   const std::string& end);
    void Snapshot(const Player& p, const std::string& uname, int avatar);

    // One number read straight from the database.
    std::int64_t DbInt(const std::string& sql);
    std::string DbText(const std::string& sql);
    // A statement run straight on the database (the server may be running).
    void DbExec(const std::string& sql);
    // Rows of every table that a request could write.
    std::int64_t AllRows();

    std::string dir_;
    ServerOptions options_;  // as the server starts (data directory and port are set by the fixture)
    std::string base_ = "/quimbastage";
    int port_ = 0;

    virtual StoreKind Kind() const { return StoreKind::Sqlite; }
    // The store the server runs on (a test may put a faulty one in).
    virtual std::unique_ptr<Store> MakeStore();
    // The test's own PostgreSQL database.
    std::string conninfo_;
    // The whole access log as it is on disk now.
    std::string AccessLogText(const std::string& file = "access.log");

private:
    void Start();
    void StopServer();

    std::atomic<std::int64_t> fixedNow_{0};
    std::unique_ptr<Store> store_;
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
};

// The same tests on each store: TEST_P on a subclass, instantiated with
// INSTANTIATE_TEST_SUITE_P(Stores, Suite, StoreKinds(), StoreName).
class StoreTest : public ServerFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Kind() const override { return GetParam(); }
};

inline auto StoreKinds() { return ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres); }
inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace swish::server::test
