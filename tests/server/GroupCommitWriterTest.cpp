// The shared writer on a real WAL database: a deferred write returns before
// its commit is settled and names that commit; a waiting write returns only
// once it is settled; many writers share commits and syncs; a failing job
// leaves its neighbours in the same commit alone; nothing is told settled
// before a sync that began after its commit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CommitTicket.h"
#include "GroupCommitWriter.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"

namespace swish::server {
namespace {

class GroupCommitWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/swish-writer.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/db";
        db_ = std::make_unique<SqliteConnection>(path_);
        db_->Exec("PRAGMA journal_mode=WAL");
        db_->Exec("CREATE TABLE t (x INTEGER UNIQUE)");
        db_->Exec("PRAGMA synchronous=NORMAL");
        writer_ = std::make_unique<GroupCommitWriter>(*db_, path_ + "-wal");
        writer_->SetCommitListener([this](std::uint64_t upTo, const std::vector<std::uint64_t>&) {
            std::lock_guard<std::mutex> lock(mutex_);
            settled_ = upTo;
        });
    }
    void TearDown() override {
        writer_.reset();
        db_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Insert(int x) {
        writer_->Run([x](SqliteConnection& db) { SqliteStatement(db, "INSERT INTO t (x) VALUES (?1)").Bind(1, x).Run(); });
    }
    // Counted on a connection of its own: only committed rows.
    std::int64_t Rows() {
        SqliteConnection other(path_);
        SqliteStatement st(other, "SELECT count(*) FROM t");
        st.Step();
        return st.Int(0);
    }
    // The listener has told of commit `seq` (within 5 s).
    bool SettledBy(std::uint64_t seq) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Settled() < seq && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Settled() >= seq;
    }
    std::uint64_t Settled() {
        std::lock_guard<std::mutex> lock(mutex_);
        return settled_;
    }

    std::string dir_, path_;
    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<GroupCommitWriter> writer_;
    std::mutex mutex_;
    std::uint64_t settled_ = 0;
};

TEST_F(GroupCommitWriterTest, ADeferredWriteNamesItsCommitAndAWaitingOneReturnsSettled) {
    std::uint64_t ticket = 0;
    {
        CommitTicket::Deferrable deferrable;
        Insert(1);
        ticket = CommitTicket::Take();
    }
    ASSERT_GT(ticket, 0u);
    EXPECT_EQ(CommitTicket::Take(), 0u) << "taken once";
    EXPECT_TRUE(SettledBy(ticket));
    EXPECT_EQ(Rows(), 1);

    Insert(2);  // outside a deferrable scope: back only once committed and synced
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(SettledBy(ticket + 1));
    EXPECT_EQ(CommitTicket::Take(), 0u) << "a waiting write names no commit";
}

TEST_F(GroupCommitWriterTest, ConcurrentWritersShareCommitsAndAFailingJobSparesTheOthers) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                const int x = t * 1000 + i;
                try {
                    Insert(x);
                    if (i % 10 == 0) Insert(x);  // the same value again breaks the unique key
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 80);
    EXPECT_EQ(Rows(), 800);
    EXPECT_LT(Settled(), 880u) << "commits were shared";
}

// The sync is the test's: it notes which rows were committed when it began
// (what it makes durable) and takes its time, so that an answer told or a
// caller let go before its sync has ended would show.
TEST_F(GroupCommitWriterTest, NoWriteIsSettledBeforeASyncThatBeganAfterItsCommit) {
    writer_.reset();
    struct Synced {
        std::uint64_t upTo;
        std::set<std::int64_t> rows;
    };
    std::mutex m;
    std::vector<Synced> syncs;                                  // completed, in order
    std::vector<std::pair<std::uint64_t, std::size_t>> told;    // (settled up to, syncs done then)
    std::vector<std::pair<std::uint64_t, std::int64_t>> tickets;  // (commit, row) of deferred writes
    std::vector<std::string> faults;
    SqliteConnection reader(path_);
    auto durable = [&](std::int64_t x, std::size_t upToSync) {
        for (std::size_t i = 0; i < upToSync; ++i)
            if (syncs[i].rows.count(x)) return true;
        return false;
    };
    writer_ = std::make_unique<GroupCommitWriter>(*db_, [&](std::uint64_t upTo) {
        Synced s{upTo, {}};
        SqliteStatement st(reader, "SELECT x FROM t");
        while (st.Step()) s.rows.insert(st.Int(0));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        std::lock_guard<std::mutex> lock(m);
        syncs.push_back(std::move(s));
        return true;
    });
    writer_->SetCommitListener([&](std::uint64_t upTo, const std::vector<std::uint64_t>&) {
        std::lock_guard<std::mutex> lock(m);
        if (syncs.empty() || syncs.back().upTo < upTo) faults.push_back("told " + std::to_string(upTo) + " unsynced");
        told.emplace_back(upTo, syncs.size());
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const int x = t * 1000 + i;
                if (i % 4 == 0) {
                    Insert(x);  // waits: durable once back
                    std::lock_guard<std::mutex> lock(m);
                    if (!durable(x, syncs.size())) faults.push_back("row " + std::to_string(x) + " back unsynced");
                    continue;
                }
                CommitTicket::Deferrable deferrable;
                Insert(x);
                const std::uint64_t ticket = CommitTicket::Take();
                std::lock_guard<std::mutex> lock(m);
                tickets.emplace_back(ticket, x);
            }
        });
    for (auto& th : threads) th.join();
    writer_.reset();  // settles the rest

    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(tickets.size(), 180u);
    for (const auto& [ticket, x] : tickets) {
        auto first = std::find_if(told.begin(), told.end(), [&](const auto& e) { return e.first >= ticket; });
        ASSERT_NE(first, told.end()) << "commit " << ticket << " was never told";
        EXPECT_TRUE(durable(x, first->second)) << "row " << x << " of commit " << ticket << " told before its sync";
    }
    EXPECT_EQ(Rows(), 240);
}

}  // namespace
}  // namespace swish::server
