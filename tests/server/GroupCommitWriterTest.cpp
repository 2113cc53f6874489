// The shared writer on a real WAL database: a deferred write returns before
// its commit is settled and names that commit; a waiting write returns only
// once it is settled; many writers share commits and syncs; a failing job
// leaves its neighbours in the same commit alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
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
        writer_ = std::make_unique<GroupCommitWriter>(*db_, 512, 8, std::chrono::microseconds(200), path_ + "-wal");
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

}  // namespace
}  // namespace swish::server
