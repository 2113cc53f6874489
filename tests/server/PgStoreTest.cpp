/*
 * Runs the PostgreSQL store on a real cluster and checks that racing, repeated or interrupted
 * writes leave one row and one answer. The fixture takes a new database from PgCluster for a test
 * and drops it afterwards; the tests open stores, a pool or whole server processes on its
 * connection string. StartLine releases the racing threads together, and Attempt and Booking build
 * equal rows from equal arguments, so both sides can send the same upload. The racers' answers are
 * compared with each other, and the stored rows are counted over a separate connection after the
 * threads are joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PgCluster.h"
#include "PgMigrations.h"
#include "PgPool.h"
#include "PgStore.h"
#include "ServerFixture.h"
#include "support/ServerProcess.h"

namespace swish::server::test {

namespace {

// Lets a group of threads go at once, round after round.
class StartLine {
public:
    // `threads` must be the exact number of threads that call Wait in a round: with fewer, the
    // round never fills and those already waiting block for good.
    explicit StartLine(int threads) : threads_(threads) {}
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Taken before the count goes up, so that a sleeper knows which round it belongs to. With
        // 2 threads, the first sleeps while round_ is 0; the second sets it to 1 and wakes it, and
        // may itself be waiting for round 1 to end before the first has run again.
        const int round = round_;
        if (++waiting_ == threads_) {
            // Reset under the same lock that opens the round, so a released thread that calls Wait
            // at once is counted for the next round.
            waiting_ = 0;
            ++round_;
            all_.notify_all();
            return;
        }
        // Tests the round and not waiting_, which is already 0 or rising again when a sleeper
        // wakes; a spurious wakeup goes back to sleep.
        all_.wait(lock, [&] { return round_ != round; });
    }

private:
    std::mutex mutex_;
    std::condition_variable all_;
    int threads_, waiting_ = 0, round_ = 0;
};

// Equal arguments give equal rows, which is how the tests send one upload twice; another `n`
// changes both score and digest. Attempt(7, 3) scores 103 with the digest "race 7 3".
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

// With a delta of 1 each, the result equals the local id, as for a balance that started at 0:
// booking 5 ends at 5.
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
    // A skip here keeps the test body from running, but TearDown still runs, with cluster_ null
    // and no database to drop.
    void SetUp() override {
        std::string why;
        cluster_ = PgCluster::Get(why);
        if (!cluster_) GTEST_SKIP() << why;
        conninfo_ = cluster_->NewDatabase();
    }
    void TearDown() override {
        if (cluster_) cluster_->DropDatabase(conninfo_);
    }
    // Opens a connection of its own, so it sees committed rows only, and closes it before
    // returning, leaving no session in the way of DropDatabase. The query must yield a number in
    // its first row and column.
    std::int64_t Count(const std::string& sql) { return PgConnection(conninfo_).Exec(sql).Int(0, 0); }

    PgCluster* cluster_ = nullptr;
    std::string conninfo_;
};

TEST_F(PgStoreTest, ManyProcessesStartingAtOnceMigrateOnce) {
    // Each thread is a server starting: its own connections, all at once.
    constexpr int kStarts = 8;
    StartLine line(kStarts);
    std::atomic<int> failed{0};
    // Sized before the threads start, so each can write its own element without a lock.
    std::vector<std::string> openTimes(kStarts);
    std::vector<std::thread> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.emplace_back([&, i] {
            line.Wait();
            try {
                PgStore store(conninfo_, 2);
                openTimes[i] = store.OpenTime();
            } catch (const std::exception& e) {
                // An exception leaving a thread function would terminate the whole binary, so it
                // is turned into a test failure here.
                ADD_FAILURE() << e.what();
                ++failed;
            }
        });
    for (auto& t : starts) t.join();
    EXPECT_EQ(failed, 0);
    // Two starts that both recorded a step would push this count above the number of steps; the
    // distinct count below then tells duplicates from missing versions.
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
    // One slot per server and round: the threads write to separate rows of the arrays, and the
    // main thread reads them only after the joins.
    std::int64_t attemptIds[2][kRounds], bookingIds[2][kRounds];
    Account accounts[2][kRounds];
    std::vector<std::thread> racers;
    for (int s = 0; s < 2; ++s)
        racers.emplace_back([&, s] {
            for (int n = 0; n < kRounds; ++n) {
                // Both threads pass the line four times a round, once before each write. The
                // number of calls must stay the same on both sides, or one is left waiting.
                line.Wait();
                attemptIds[s][n] = stores[s]->AddAttempt(Attempt(7, n));
                line.Wait();
                bookingIds[s][n] = stores[s]->AddBooking(Booking(7, n + 1)).id;
                line.Wait();
                accounts[s][n] = stores[s]->CreateAccount(DeviceInfo{"0.1.0", "dev", "m", 1, 1}, "token hash",
                                                          "key " + std::to_string(n));
                // And two different plays of one player at once: one best on the board.
                line.Wait();
                // The scores interleave: in round n server 0 sends 100 + 2n and server 1 sends one
                // more, so no two plays are equal. The separate level keeps these rows out of the
                // counts for level 9901.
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
    // The best of 40 rising scores: the last round has n = 39, so 139.
    EXPECT_EQ(first.LevelRank(9901, 50).at(0).score, 100 + kRounds - 1);
    EXPECT_EQ(Count("SELECT SUM(players) FROM board_scores WHERE level=9902 AND days=0"), 1);
    EXPECT_EQ(Count("SELECT SUM(players) FROM board_buckets WHERE level=9902 AND days=0"), 1);
    // The last round's higher play wins whichever server commits first: 2 * 39 + 1 = 79, so 179.
    EXPECT_EQ(second.LevelRank(9902, 50).at(0).score, 100 + 2 * kRounds - 1);
}

TEST_F(PgStoreTest, LostConnectionsAreOpenedAgainAndARetriedUploadIsStoredOnce) {
    PgStore store(conninfo_, 3);
    const std::int64_t before = store.AddAttempt(Attempt(3, 1));
    // The database drops every connection of the server (a restart, a proxy).
    for (int round = 0; round < 3; ++round) {
        PgConnection admin(conninfo_);
        // Ends the other sessions on this database but spares the one asking. The count must be
        // above 0, or no connection was cut and the round would prove nothing.
        EXPECT_GT(admin.Exec("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                             "WHERE datname=current_database() AND pid<>pg_backend_pid()")
                      .Int(0, 0),
                  0);
        EXPECT_EQ(store.AddAttempt(Attempt(3, 1)), before) << round;  // the same upload again
        EXPECT_GT(store.AddAttempt(Attempt(3, 2 + round)), before) << round;
        // A plain read has to survive the cut as well; no account was made here, so there is no
        // hash to find.
        EXPECT_TRUE(store.TokenHash(1) == std::nullopt);
    }
    // The first attempt plus one new one in each of the three rounds; the three repeats add
    // nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), 4);
}

TEST_F(PgStoreTest, EverySessionCommitsSynchronouslyWhateverTheDatabaseSays) {
    // Relies on the database name being the last setting in the connection string.
    const std::string name = conninfo_.substr(conninfo_.rfind('=') + 1);
    // A database default applies to sessions opened later, so the check below uses a new
    // connection; "on" can then only come from the connection overriding the default.
    PgConnection(conninfo_).Exec("ALTER DATABASE " + name + " SET synchronous_commit TO off");
    EXPECT_EQ(PgConnection(conninfo_).Exec("SELECT current_setting('synchronous_commit')").Text(0, 0), "on");
    // The URI forms name the same database (a Unix socket as the host parameter).
    const std::string host = conninfo_.substr(5, conninfo_.find(' ') - 5);
    for (const std::string scheme : {"postgresql", "postgres"}) {
        PgStore store(scheme + "://postgres@/" + name + "?host=" + host, 1);
        EXPECT_GT(store.AddAttempt(Attempt(1, 1)), 0) << scheme;
    }
    // Both URI forms sent the same attempt, so one row here shows that they reached the same
    // database as conninfo_.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), 1);
}

TEST_F(PgStoreTest, ADeadlockedTransactionRunsAgainAndCountsOnce) {
    PgConnection(conninfo_).Exec("CREATE TABLE counters (k INTEGER PRIMARY KEY, v INTEGER NOT NULL); "
                                 "INSERT INTO counters VALUES (1, 0), (2, 0)");
    // Both transactions must be open at the same time to deadlock, so the pool needs two
    // connections.
    PgPool pool(conninfo_, 2);
    // Each takes one row, waits until the other has its own, then wants
    // the other's: PostgreSQL ends one of them as the deadlock's victim.
    std::atomic<int> holding{0}, runs{0};
    auto job = [&](int first, int second) {
        // The row numbers are captured by value because job has returned by the time Transact runs
        // this, perhaps twice.
        return [&, first, second](PgConnection& db) {
            // The first two runs see 0 and 1 and go on to collide; the retry sees 2 and skips the
            // meeting.
            const bool firstRun = runs++ < 2;
            db.Query("UPDATE counters SET v=v+1 WHERE k=$1", {first});
            if (firstRun) {
                ++holding;
                // The wait is bounded, to about five seconds or somewhat more, so a thread whose
                // partner failed does not hang the test.
                for (int i = 0; i < 5000 && holding < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            db.Query("UPDATE counters SET v=v+1 WHERE k=$1", {second});
        };
    };
    auto run = [&](int first, int second) {
        try {
            pool.Transact(job(first, second));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(run, 1, 2), b(run, 2, 1);
    a.join();
    b.join();
    EXPECT_EQ(runs, 3);  // the victim ran again, once
    // One increment from each job. Had the victim's first update outlived its rollback, one of the
    // counters would be 3.
    EXPECT_EQ(Count("SELECT v FROM counters WHERE k=1"), 2);
    EXPECT_EQ(Count("SELECT v FROM counters WHERE k=2"), 2);
}

TEST_F(PgStoreTest, TwoServerProcessesOnOneDatabaseAnswerAlike) {
    // A writable array, since mkdtemp puts the real name in place of the X's.
    char tmpl[] = "/tmp/swish-pg-procs.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::filesystem::create_directories(dir + "/a");
    std::filesystem::create_directories(dir + "/b");
    {
        // Started together: both migrate one fresh database.
        std::unique_ptr<swish::testing::ServerProcess> servers[2];
        // One server starts on this thread and one on the main thread, so their migrations can
        // overlap. The join must come before servers[1] is read.
        std::thread other([&] {
            servers[1] = std::make_unique<swish::testing::ServerProcess>(SWISH_SERVER_BIN, dir + "/b", 0,
                                                                         std::vector<std::string>{"--database", conninfo_});
        });
        servers[0] = std::make_unique<swish::testing::ServerProcess>(SWISH_SERVER_BIN, dir + "/a", 0,
                                                                     std::vector<std::string>{"--database", conninfo_});
        other.join();
        ASSERT_GT(servers[0]->Port(), 0);
        ASSERT_GT(servers[1]->Port(), 0);
        // Makes a client for each call, so the sender threads share none. A failed request gives a
        // null value, and a body that is not JSON gives a discarded one instead of throwing.
        auto get = [&](int s, const std::string& target, const std::string& token) {
            httplib::Client cli("127.0.0.1", servers[s]->Port());
            cli.set_read_timeout(30, 0);  // a loaded machine: slow is not wrong
            httplib::Result r = cli.Get(("/quimbastage" + target).c_str(), {{"Authorization", "Bearer " + token}});
            return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
        };
        const nlohmann::json account = get(0, "/login?uid=0&ver=0.1.0&did=d&model=m&width=1&height=1", "");
        const Player p{account.value("uid", 0), account.value("did", 0), account.value("token", "")};
        ASSERT_GT(p.uid, 0);
        // The other process knows the token it never issued.
        EXPECT_EQ(get(1, "/queryuser?uid=" + std::to_string(p.uid), p.token).value("ret", -1), 0);
        // The right length with one wrong character: the first becomes '0', or '1' if it was '0'
        // already.
        EXPECT_EQ(get(1, "/queryuser?uid=" + std::to_string(p.uid), std::string(1, p.token[0] == '0' ? '1' : '0') + p.token.substr(1)).value("ret", -1), 401);

        constexpr int kRounds = 20;
        StartLine line(2);
        std::int64_t ids[2][kRounds];
        std::vector<std::thread> senders;
        for (int s = 0; s < 2; ++s)
            senders.emplace_back([&, s] {
                for (int n = 0; n < kRounds; ++n) {
                    const std::string target =
                        "/report_level?uid=" + std::to_string(p.uid) + "&level=9901&pass=1&score=" +
                        std::to_string(10 * n) +
                        "&boosters=&inter_ad=0&shoot=1&goal=1&remain=0&revive_num=0&revive_ad=0&revive_gem=0"
                        "&revive_cant=0&starttimelocal=2027-01-04%2012:00:00&endtimelocal=2027-01-04%2012:00:00"
                        "&starttime=1970-01-01%2000:00:00&endtime=1970-01-01%2000:00:00&ver=0.1.0";
                    line.Wait();
                    // Both senders use the same target text in a round, so this is one upload
                    // arriving at two processes.
                    ids[s][n] = get(s, target, p.token).value("id_in_server", std::int64_t{0});
                }
            });
        for (auto& t : senders) t.join();
        for (int n = 0; n < kRounds; ++n) {
            EXPECT_GT(ids[0][n], 0) << n;
            EXPECT_EQ(ids[0][n], ids[1][n]) << n;
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), kRounds);
        // Either process shows the board both wrote.
        for (int s = 0; s < 2; ++s) {
            const nlohmann::json board = get(s, "/query_level_rank?uid=0&ver=0.1.0&l=9901", "");
            ASSERT_EQ(board["ranks"].size(), 1u) << board.dump();
            // The best score of the 20 rounds: 10 * 19 = 190.
            EXPECT_EQ(board["ranks"][0]["score"], 10 * (kRounds - 1));
        }
        EXPECT_EQ(servers[0]->Signal(SIGTERM), 0);
        EXPECT_EQ(servers[1]->Signal(SIGTERM), 0);
    }
    // A value that is no database is refused before anything starts, and
    // not echoed (it could hold a password).
    const std::string err = dir + "/err";
    // Standard error goes to a file so that the message can be searched; the exit code is unpacked
    // from the wait status below.
    const int status = std::system((std::string(SWISH_SERVER_BIN) + " --database secretword --port 0 --data-dir " +
                                    dir + "/c 2>" + err + " >/dev/null")
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream f(err);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("--database"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("secretword"), std::string::npos) << text.str();
    std::filesystem::remove_all(dir);
}

}  // namespace swish::server::test
