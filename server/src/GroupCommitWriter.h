#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "SqliteConnection.h"

namespace swish::server {

// The one writer of the database. Callers queue a job and wait; the writer
// thread takes every job queued meanwhile (up to a batch), runs each in its
// own savepoint inside one transaction and commits once. Run() returns only
// after that COMMIT: with WAL and synchronous=FULL the commit has been
// fsynced, so what a job wrote survives a crash of the process or the
// machine. One fsync is shared by the whole batch, which keeps throughput.
class GroupCommitWriter {
public:
    using Job = std::function<void(SqliteConnection&)>;

    // `writers`: how many callers can wait at once (the server's threads);
    // while writes are concurrent a commit waits up to `linger` for them.
    GroupCommitWriter(SqliteConnection& db, std::size_t maxBatch, std::size_t writers,
                      std::chrono::microseconds linger);
    ~GroupCommitWriter();  // runs what is queued, then stops
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs `job` in the writer thread; rethrows what it threw (its writes
    // are then undone, the rest of the batch is kept).
    void Run(Job job);

private:
    struct Pending {
        Job job;
        std::exception_ptr error;
        bool done = false;
    };

    void Loop();
    void RunInBatch(Pending* p);

    SqliteConnection& db_;
    std::size_t maxBatch_;
    std::size_t writers_;
    std::chrono::microseconds linger_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    // Figures for the benchmark (SWISH_WRITER_STATS=1 prints them at the end).
    std::size_t jobs_ = 0, batches_ = 0;
    std::chrono::steady_clock::duration commitTime_{};
    std::thread thread_;
};

}  // namespace swish::server
