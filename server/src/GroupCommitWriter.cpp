#include "GroupCommitWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CommitTicket.h"
#include "Store.h"

namespace swish::server {

namespace {
constexpr std::uint64_t kFailedKept = 4096;  // failed commits remembered for callers still waking
}

GroupCommitWriter::GroupCommitWriter(SqliteConnection& db, std::size_t maxBatch, std::size_t writers,
                                     std::chrono::microseconds linger, std::string walPath)
    : db_(db), maxBatch_(std::max<std::size_t>(maxBatch, 1)), writers_(std::max<std::size_t>(writers, 1)),
      linger_(linger), walPath_(std::move(walPath)) {
    committer_ = std::thread([this] { CommitLoop(); });
    if (!walPath_.empty()) syncer_ = std::thread([this] { SyncLoop(); });
}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    opened_.notify_all();
    committer_.join();
    // The committer is done: the last sync settles what it committed.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        committerDone_ = true;
    }
    synced_.notify_all();
    if (syncer_.joinable()) syncer_.join();
    if (walFd_ >= 0) ::close(walFd_);
    if (std::getenv("SWISH_WRITER_STATS")) {
        double commitUs = std::chrono::duration<double, std::micro>(commitTime_).count();
        std::fprintf(stderr, "writer: %zu jobs in %zu batches, commit %.1f us, %zu syncs\n", jobs_, batches_,
                     batches_ ? commitUs / static_cast<double>(batches_) : 0.0, syncs_);
    }
}

void GroupCommitWriter::SetCommitListener(Listener listener) {
    // Waits for a call in progress: after this the old listener is not called.
    std::lock_guard<std::mutex> calls(listenerMutex_);
    listener_ = std::move(listener);
}

void GroupCommitWriter::Tell(std::uint64_t upTo, const std::vector<std::uint64_t>& failed) {
    std::lock_guard<std::mutex> calls(listenerMutex_);
    if (listener_) listener_(upTo, failed);
}

void GroupCommitWriter::Run(Job job) {
    const bool deferred = CommitTicket::Deferring();
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) throw StoreError("store is closing");
    if (!open_) {
        db_.Run("BEGIN IMMEDIATE");  // when it throws nothing is open
        open_ = true;
        ++openSeq_;
        openJobs_ = 0;
        openedAt_ = std::chrono::steady_clock::now();
        opened_.notify_one();
    }
    const std::uint64_t seq = openSeq_;
    std::exception_ptr error;
    db_.Run("SAVEPOINT job");
    try {
        job(db_);
        db_.Run("RELEASE job");
    } catch (...) {
        error = std::current_exception();
        db_.Run("ROLLBACK TO job");
        db_.Run("RELEASE job");
    }
    ++jobs_;
    // As many as shared the last commit have joined: commit now.
    if (++openJobs_ == std::min({std::max<std::size_t>(lastJobs_, 1), writers_, maxBatch_})) opened_.notify_one();
    if (error) std::rethrow_exception(error);  // its writes are undone: nothing to wait for
    if (deferred) {
        CommitTicket::Set(seq);
        return;
    }
    settled_.wait(lock, [&] { return settledSeq_ >= seq; });
    if (FailedLocked(seq)) throw StoreError("the write did not commit");
}

void GroupCommitWriter::CommitLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        opened_.wait(lock, [&] { return open_ || stopping_; });
        if (!open_) return;  // stopping with nothing open
        // Writers are busy (the last commit was shared): wait a moment for
        // the callers of the moment, so that they share this commit too.
        const std::size_t expected = std::min({std::max<std::size_t>(lastJobs_, 1), writers_, maxBatch_});
        opened_.wait_until(lock, openedAt_ + linger_, [&] { return stopping_ || openJobs_ >= expected; });
        CommitLocked(lock);
    }
}

void GroupCommitWriter::CommitLocked(std::unique_lock<std::mutex>& lock) {
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    try {
        db_.Run("COMMIT");
    } catch (...) {
        // Nothing of this transaction is kept: every caller of it hears so.
        ok = false;
        if (!sqlite3_get_autocommit(db_.Handle())) {
            try {
                db_.Run("ROLLBACK");
            } catch (...) {
            }
        }
    }
    commitTime_ += std::chrono::steady_clock::now() - start;
    ++batches_;
    const std::uint64_t seq = openSeq_;
    lastJobs_ = openJobs_;
    open_ = false;
    openJobs_ = 0;
    committedSeq_ = seq;
    if (!ok) {
        failed_.insert(seq);
        failedUnsent_.push_back(seq);
    }
    if (!walPath_.empty()) {
        synced_.notify_one();
        return;
    }
    std::vector<std::uint64_t> failed;
    SettleLocked(seq, failed);
    lock.unlock();
    settled_.notify_all();
    Tell(seq, failed);
    lock.lock();
}

void GroupCommitWriter::SettleLocked(std::uint64_t upTo, std::vector<std::uint64_t>& failed) {
    settledSeq_ = upTo;
    failed.swap(failedUnsent_);
    while (!failed_.empty() && *failed_.begin() + kFailedKept < upTo) failed_.erase(failed_.begin());
}

void GroupCommitWriter::SyncLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        synced_.wait(lock, [&] { return committedSeq_ > settledSeq_ || committerDone_; });
        if (committedSeq_ == settledSeq_) return;  // the committer is done and all is synced
        const std::uint64_t upTo = committedSeq_;
        lock.unlock();
        // The WAL exists once the connection has written, and stays while it
        // is open.
        if (walFd_ < 0) walFd_ = ::open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
        const bool ok = walFd_ >= 0 && ::fdatasync(walFd_) == 0;
        lock.lock();
        ++syncs_;
        // Without the sync nothing since the last one is known durable.
        if (!ok)
            for (std::uint64_t s = settledSeq_ + 1; s <= upTo; ++s)
                if (failed_.insert(s).second) failedUnsent_.push_back(s);
        std::vector<std::uint64_t> failed;
        SettleLocked(upTo, failed);
        lock.unlock();
        settled_.notify_all();
        Tell(upTo, failed);
        lock.lock();
    }
}

}  // namespace swish::server
