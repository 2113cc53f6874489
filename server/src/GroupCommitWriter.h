#pragma once
#include <atomic>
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
// of the open transaction. When nothing is syncing, the caller then commits
// and syncs at once itself; while a sync runs, callers only add their jobs
// to the next transaction, and a flusher thread commits and syncs it as
// soon as the sync is back. A sync runs with the lock let go, so one commit
// and one sync carry every job that came while the last sync ran, and
// nobody waits for a timer. (During a slow sync a caller commits what has
// been open a while, so that the next sync can start at once.)
// Run() returns once the commit that carries the job is durable. With the
// WAL file given the connection commits without syncing (the store sets
// synchronous=NORMAL) and the writer syncs the WAL itself before it counts
// a commit durable: frames are only appended between checkpoints, and
// under synchronous=NORMAL a checkpoint syncs the WAL before it copies it
// into the database and syncs the WAL header when the WAL starts over, so
// one sync makes every commit before it durable. Without a WAL file the
// COMMIT itself settles (the connection's own synchronous setting says how
// durable that is).
// A caller in a deferrable scope (CommitTicket) returns as soon as its job
// has run (or, when it made the commit itself, once that is settled) and
// takes the commit's number; the commit listener tells when that commit is
// durable, and the caller's answer waits for that.
class GroupCommitWriter {
public:
    using Job = std::function<void(SqliteConnection&)>;
    // Every commit up to the first number is settled; those listed failed.
    using Listener = std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)>;
    // Makes every commit so far durable; false when it could not. Told the
    // last commit it covers.
    using Sync = std::function<bool(std::uint64_t)>;

    // `walPath`: the connection's WAL file, synced after commits (none:
    // the COMMIT settles).
    explicit GroupCommitWriter(SqliteConnection& db, std::string walPath = {});
    // Syncs with `sync` instead of the WAL file (it must not be empty).
    GroupCommitWriter(SqliteConnection& db, Sync sync);
    ~GroupCommitWriter();  // commits and syncs what is open, then stops
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs `job`; rethrows what it threw (its writes are then undone, the
    // rest of the transaction is kept) or the failure of its commit.
    void Run(Job job);
    // Told, in order, as commits become durable (or fail).
    void SetCommitListener(Listener listener);

private:
    void Start();
    void FlushLoop();
    // Under the lock, nobody flushing, with commits to sync or the
    // transaction open: commits it when no commit waits for a sync, syncs
    // with the lock let go, tells the listener and settles what it synced.
    void FlushLocked(std::unique_lock<std::mutex>& lock);
    bool SyncWal();
    // Under the lock, with the transaction open: commits it; false on failure.
    bool CommitLocked();
    // Takes the lock, trying a while before it sleeps; `yield`: not while
    // the flusher wants it.
    void Acquire(std::unique_lock<std::mutex>& lock, bool yield);
    // Calls the listener (outside the main lock; calls are never concurrent).
    void Tell(std::uint64_t upTo, const std::vector<std::uint64_t>& failed);
    bool FailedLocked(std::uint64_t seq) const { return failed_.count(seq) > 0; }

    SqliteConnection& db_;
    std::string walPath_;
    int walFd_ = -1;
    Sync sync_;  // empty: the COMMIT settles

    std::mutex mutex_;
    std::condition_variable work_;     // the flusher: jobs to commit
    std::condition_variable settled_;  // callers waiting for their commit
    bool stopping_ = false;
    bool flusherWaiting_ = false;
    bool flushing_ = false;  // a commit is being made or synced
    bool handover_ = false;  // a caller's flush is over; the flusher takes on what came
    bool open_ = false;
    std::uint64_t openSeq_ = 0;  // number of the open (or last) transaction
    std::uint64_t committedSeq_ = 0, settledSeq_ = 0;
    std::chrono::steady_clock::time_point openedAt_;
    std::vector<std::uint64_t> failedUnsent_;  // failed commits not yet settled
    std::set<std::uint64_t> failed_;  // failed commits, kept a while for late callers
    std::atomic<bool> flusherWants_{false};
    std::mutex listenerMutex_;
    Listener listener_;

    // Figures for the benchmark (SWISH_WRITER_STATS=1 prints them at the end).
    std::size_t jobs_ = 0, batches_ = 0, syncs_ = 0;
    std::chrono::steady_clock::duration jobTime_{}, waitTime_{}, commitTime_{}, syncTime_{};

    std::thread flusher_;
};

}  // namespace swish::server
