#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PgCluster.h"
#include "PgMigrations.h"
#include "PgStore.h"

namespace swish::server::test {

namespace {

// Lets a group of threads go at once, round after round.
class StartLine {
public:
    explicit StartLine(int threads) : threads_(threads) {}
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        const int round = round_;
        if (++waiting_ == threads_) {
            waiting_ = 0;
            ++round_;
            all_.notify_all();
            return;
        }
        all_.wait(lock, [&] { return round_ != round; });
    }

private:
    std::mutex mutex_;
    std::condition_variable all_;
    int threads_, waiting_ = 0, round_ = 0;
};

AttemptRow Attempt(std::int64_t uid, int n) {
    AttemptRow row;
    row.uid = uid;
    row.level = 9901;
    row.pass = 1;
    row.score = 100 + n;
    row.startTime = row.endTime = row.played = "2027-01-04 12:00:00";
    row.digest = "race " + std::to_string(uid) + " " + std::to_string(n);
    return row;
}

BookingRow Booking(std::int64_t uid, std::int64_t localId) {
    BookingRow row;
    row.uid = uid;
    row.did = 1;
    row.localId = localId;
    row.type = 2;
    row.delta = 1;
    row.result = localId;
    row.time = row.timeLocal = "2027-01-04 12:00:00";
    return row;
}

}  // namespace

// The PostgreSQL store itself, on a fresh database of the test cluster.
class PgStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        cluster_ = PgCluster::Get(why);
        if (!cluster_) GTEST_SKIP() << why;
        conninfo_ = cluster_->NewDatabase();
    }
    void TearDown() override {
        if (cluster_) cluster_->DropDatabase(conninfo_);
    }
    std::int64_t Count(const std::string& sql) { return PgConnection(conninfo_).Exec(sql).Int(0, 0); }

    PgCluster* cluster_ = nullptr;
    std::string conninfo_;
};

TEST_F(PgStoreTest, ManyProcessesStartingAtOnceMigrateOnce) {
    // Each thread is a server starting: its own connections, all at once.
    constexpr int kStarts = 8;
    StartLine line(kStarts);
    std::atomic<int> failed{0};
    std::vector<std::string> openTimes(kStarts);
    std::vector<std::thread> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.emplace_back([&, i] {
            line.Wait();
            try {
                PgStore store(conninfo_, 2);
                openTimes[i] = store.OpenTime();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failed;
            }
        });
    for (auto& t : starts) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM schema_migrations"), static_cast<std::int64_t>(PgMigrations::Steps().size()));
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT version) FROM schema_migrations"),
              static_cast<std::int64_t>(PgMigrations::Steps().size()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM meta WHERE key='open_time'"), 1);
    for (const std::string& t : openTimes) EXPECT_EQ(t, openTimes[0]);  // one first start
    // A later start finds nothing to do.
    PgConnection db(conninfo_);
    EXPECT_EQ(PgMigrations::Run(db), 0);
}

TEST_F(PgStoreTest, TwoServersRacingOnOneKeyStoreOneRowAndAnswerTheSameId) {
    // Two stores with their own pools: two server processes on one database.
    PgStore first(conninfo_, 2), second(conninfo_, 2);
    PgStore* stores[] = {&first, &second};
    constexpr int kRounds = 40;
    StartLine line(2);
    std::int64_t attemptIds[2][kRounds], bookingIds[2][kRounds];
    Account accounts[2][kRounds];
    std::vector<std::thread> racers;
    for (int s = 0; s < 2; ++s)
        racers.emplace_back([&, s] {
            for (int n = 0; n < kRounds; ++n) {
                line.Wait();
                attemptIds[s][n] = stores[s]->AddAttempt(Attempt(7, n));
                line.Wait();
                bookingIds[s][n] = stores[s]->AddBooking(Booking(7, n + 1)).id;
                line.Wait();
                accounts[s][n] = stores[s]->CreateAccount(DeviceInfo{"0.1.0", "dev", "m", 1, 1}, "token hash",
                                                          "key " + std::to_string(n));
                // And two different plays of one player at once: one best on the board.
                line.Wait();
                AttemptRow other = Attempt(8, 2 * n + s);
                other.level = 9902;
                stores[s]->AddAttempt(other);
            }
        });
    for (auto& t : racers) t.join();
    for (int n = 0; n < kRounds; ++n) {
        EXPECT_GT(attemptIds[0][n], 0);
        EXPECT_EQ(attemptIds[0][n], attemptIds[1][n]) << n;
        EXPECT_EQ(bookingIds[0][n], bookingIds[1][n]) << n;
        EXPECT_EQ(accounts[0][n].uid, accounts[1][n].uid) << n;
        EXPECT_EQ(accounts[0][n].did, accounts[1][n].did) << n;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts WHERE level=9901"), kRounds);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bookings"), kRounds);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM accounts"), kRounds);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM devices"), kRounds);  // the loser's device is not left behind
    // The board counted each attempt once.
    EXPECT_EQ(Count("SELECT SUM(players) FROM board_scores WHERE level=9901 AND days=0"), 1);
    EXPECT_EQ(first.LevelRank(9901, 50).at(0).score, 100 + kRounds - 1);
    EXPECT_EQ(Count("SELECT SUM(players) FROM board_scores WHERE level=9902 AND days=0"), 1);
    EXPECT_EQ(Count("SELECT SUM(players) FROM board_buckets WHERE level=9902 AND days=0"), 1);
    EXPECT_EQ(second.LevelRank(9902, 50).at(0).score, 100 + 2 * kRounds - 1);
}

TEST_F(PgStoreTest, LostConnectionsAreOpenedAgainAndARetriedUploadIsStoredOnce) {
    PgStore store(conninfo_, 3);
    const std::int64_t before = store.AddAttempt(Attempt(3, 1));
    // The database drops every connection of the server (a restart, a proxy).
    for (int round = 0; round < 3; ++round) {
        PgConnection admin(conninfo_);
        EXPECT_GT(admin.Exec("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                             "WHERE datname=current_database() AND pid<>pg_backend_pid()")
                      .Int(0, 0),
                  0);
        EXPECT_EQ(store.AddAttempt(Attempt(3, 1)), before) << round;  // the same upload again
        EXPECT_GT(store.AddAttempt(Attempt(3, 2 + round)), before) << round;
        EXPECT_TRUE(store.TokenHash(1) == std::nullopt);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), 4);
}

}  // namespace swish::server::test
