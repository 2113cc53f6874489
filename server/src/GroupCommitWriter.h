#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SqliteConnection.h"

namespace swish::server {

// The one writer connection of the database, shared by the server's
// threads. A caller runs its job on the connection itself, in a savepoint
// of the open transaction; a committer thread commits that transaction once
// the callers of the moment have joined it (or after a short linger), so
// one commit carries many jobs. Run() returns once the commit that carries
// the job is durable: with the WAL file given, a syncer thread syncs it
// after commits (the connection runs synchronous=NORMAL), the next
// transaction commits while the last one syncs, and one sync settles every
// commit before it; without it, the COMMIT itself settles (the connection's
// own synchronous setting says how durable that is).
// A caller in a deferrable scope (CommitTicket) returns as soon as its job
// has run and takes the commit's number instead; the commit listener tells
// when that commit is durable, and the caller's answer waits for that.
class GroupCommitWriter {
public:
    using Job = std::function<void(SqliteConnection&)>;
    // Every commit up to the first number is settled; those listed failed.
    using Listener = std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)>;

    // `writers`: how many callers can write at once (the server's threads);
    // while fewer have joined, a commit waits up to `linger` for them.
    // `walPath`: the connection's WAL file to sync after commits.
    GroupCommitWriter(SqliteConnection& db, std::size_t maxBatch, std::size_t writers,
                      std::chrono::microseconds linger, std::string walPath = {});
    ~GroupCommitWriter();  // commits and syncs what is open, then stops
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs `job`; rethrows what it threw (its writes are then undone, the
    // rest of the transaction is kept) or the failure of its commit.
    void Run(Job job);
    // Told, in order, as commits become durable (or fail).
    void SetCommitListener(Listener listener);

private:
    void CommitLoop();
    void SyncLoop();
    // Under the lock, with a transaction open: commits it.
    void CommitLocked(std::unique_lock<std::mutex>& lock);
    // Under the lock: every commit up to `upTo` is settled.
    void SettleLocked(std::uint64_t upTo, std::vector<std::uint64_t>& failed);
    // Calls the listener (outside the main lock; calls are never concurrent).
    void Tell(std::uint64_t upTo, const std::vector<std::uint64_t>& failed);
    bool FailedLocked(std::uint64_t seq) const { return failed_.count(seq) > 0; }

    SqliteConnection& db_;
    std::size_t maxBatch_;
    std::size_t writers_;
    std::chrono::microseconds linger_;
    std::string walPath_;
    int walFd_ = -1;

    std::mutex mutex_;
    std::condition_variable opened_;   // the committer: a transaction is open
    std::condition_variable settled_;  // callers waiting for their commit
    std::condition_variable synced_;   // the syncer: a commit to sync
    bool stopping_ = false, committerDone_ = false;
    bool open_ = false;
    std::uint64_t openSeq_ = 0;  // number of the open (or last) transaction
    std::size_t openJobs_ = 0, lastJobs_ = 0;
    std::chrono::steady_clock::time_point openedAt_;
    std::uint64_t committedSeq_ = 0, settledSeq_ = 0;
    std::set<std::uint64_t> failed_;           // failed commits, kept a while for late callers
    std::vector<std::uint64_t> failedUnsent_;  // not yet told to the listener
    std::mutex listenerMutex_;
    Listener listener_;

    // Figures for the benchmark (SWISH_WRITER_STATS=1 prints them at the end).
    std::size_t jobs_ = 0, batches_ = 0, syncs_ = 0;
    std::chrono::steady_clock::duration commitTime_{};

    std::thread committer_, syncer_;
};

}  // namespace swish::server
