#include "GroupCommitWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "CommitTicket.h"
#include "Store.h"

namespace swish::server {

namespace {
constexpr std::uint64_t kFailedKept = 4096;  // failed commits remembered for callers still waking
// A job holds the lock some microseconds: a caller that finds it taken tries
// again for a while before it sleeps, since waking a sleeper costs more than
// the job and would leave the connection idle meanwhile.
constexpr auto kSpin = std::chrono::microseconds(50);
// While a slow sync runs, a transaction open this long is committed by the
// caller that finds it so: the next sync then starts with it as soon as the
// last one is back, instead of after one more commit.
constexpr auto kCommitAfter = std::chrono::microseconds(200);

}  // namespace

GroupCommitWriter::GroupCommitWriter(SqliteConnection& db, std::string walPath)
    : db_(db), walPath_(std::move(walPath)) {
    if (!walPath_.empty()) sync_ = [this](std::uint64_t) { return SyncWal(); };
    Start();
}

GroupCommitWriter::GroupCommitWriter(SqliteConnection& db, Sync sync) : db_(db), sync_(std::move(sync)) { Start(); }

void GroupCommitWriter::Start() {
    flusher_ = std::thread([this] { FlushLoop(); });
}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    flusher_.join();  // it commits and syncs what is open first
    if (walFd_ >= 0) ::close(walFd_);
    if (std::getenv("SWISH_WRITER_STATS")) {
        auto us = [](std::chrono::steady_clock::duration d, std::size_t n) {
            return n ? std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(n) : 0.0;
        };
        std::fprintf(stderr,
                     "writer: %zu jobs of %.1f us (after %.1f us for the lock) in %zu commits of %.1f us, "
                     "%zu syncs of %.1f us\n",
                     jobs_, us(jobTime_, jobs_), us(waitTime_, jobs_), batches_, us(commitTime_, batches_), syncs_,
                     us(syncTime_, syncs_));
    }
}

void GroupCommitWriter::Acquire(std::unique_lock<std::mutex>& lock, bool yield) {
    // Callers give way to the flusher, whose next commit they all wait for.
    auto free = [&] { return !(yield && flusherWants_.load(std::memory_order_relaxed)) && lock.try_lock(); };
    if (free()) return;
    const auto until = std::chrono::steady_clock::now() + kSpin;
    do {
        for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (free()) return;
    } while (std::chrono::steady_clock::now() < until);
    lock.lock();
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
    const auto asked = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    Acquire(lock, true);
    const auto start = std::chrono::steady_clock::now();
    waitTime_ += start - asked;
    if (stopping_) throw StoreError("store is closing");
    if (!open_) {
        db_.Run("BEGIN IMMEDIATE");  // when it throws nothing is open
        open_ = true;
        ++openSeq_;
        openedAt_ = start;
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
    jobTime_ += std::chrono::steady_clock::now() - start;
    if (error) {
        const bool wake = flusherWaiting_ && !flushing_;
        lock.unlock();
        if (wake) work_.notify_one();
        std::rethrow_exception(error);  // its writes are undone: nothing to wait for
    }
    if (!flushing_ && !sync_) {
        // Without syncs a commit is short: callers that come while it runs
        // wait for the lock and go together into the flusher's next one.
        if (flusherWaiting_) work_.notify_one();
    } else if (flushing_) {
        if (sync_ && std::chrono::steady_clock::now() - openedAt_ >= kCommitAfter) CommitLocked();
    } else {
        // Nothing is syncing: this caller commits and syncs at once itself,
        // sparing the hand-over to the flusher. Those who come meanwhile
        // fill the next transaction, which the flusher takes on.
        FlushLocked(lock);
        // Jobs came meanwhile: they are the flusher's, and until it is up
        // no other caller takes them on and blocks its thread for a sync.
        const bool more = open_ || committedSeq_ > settledSeq_;
        if (more) flushing_ = handover_ = true;
        if (more || stopping_) work_.notify_one();
    }
    if (deferred) {
        CommitTicket::Set(seq);
        return;
    }
    settled_.wait(lock, [&] { return settledSeq_ >= seq; });
    if (FailedLocked(seq)) throw StoreError("the write did not commit");
}

void GroupCommitWriter::FlushLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        flusherWaiting_ = true;
        work_.wait(lock, [&] {
            return handover_ || ((open_ || committedSeq_ > settledSeq_ || stopping_) && !flushing_);
        });
        flusherWaiting_ = false;
        if (handover_) handover_ = flushing_ = false;
        if (open_ || committedSeq_ > settledSeq_) {
            FlushLocked(lock);
        } else if (stopping_) {
            return;  // all is settled
        }
    }
}

void GroupCommitWriter::FlushLocked(std::unique_lock<std::mutex>& lock) {
    flushing_ = true;
    // Commits made while the last sync ran go into this sync as they are;
    // else the open transaction is committed first.
    if (committedSeq_ == settledSeq_) CommitLocked();
    const std::uint64_t from = settledSeq_, upTo = committedSeq_;
    std::vector<std::uint64_t> failed;
    failed.swap(failedUnsent_);
    // Every commit before these is settled: one sync covers them all.
    // Callers fill the next transaction meanwhile.
    lock.unlock();
    if (sync_) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = sync_(upTo);
        syncTime_ += std::chrono::steady_clock::now() - start;
        ++syncs_;
        // Without the sync nothing since the last one is known durable.
        if (!ok) {
            failed.clear();
            for (std::uint64_t s = from + 1; s <= upTo; ++s) failed.push_back(s);
        }
    }
    // The held answers go out while the next transaction commits.
    Tell(upTo, failed);
    flusherWants_ = true;
    Acquire(lock, false);
    flusherWants_ = false;
    failed_.insert(failed.begin(), failed.end());
    settledSeq_ = upTo;
    while (!failed_.empty() && *failed_.begin() + kFailedKept < upTo) failed_.erase(failed_.begin());
    flushing_ = false;
    settled_.notify_all();
}

bool GroupCommitWriter::CommitLocked() {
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
    open_ = false;
    committedSeq_ = openSeq_;
    if (!ok) failedUnsent_.push_back(openSeq_);
    return ok;
}

bool GroupCommitWriter::SyncWal() {
    // The WAL exists once the connection has written, and stays while it is
    // open. One flush runs at a time, so syncs never overlap.
    if (walFd_ < 0) walFd_ = ::open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
    return walFd_ >= 0 && ::fdatasync(walFd_) == 0;
}

}  // namespace swish::server
