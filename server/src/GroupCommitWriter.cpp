#include "GroupCommitWriter.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Store.h"

namespace swish::server {

GroupCommitWriter::GroupCommitWriter(SqliteConnection& db, std::size_t maxBatch, std::size_t writers,
                                     std::chrono::microseconds linger)
    : db_(db), maxBatch_(maxBatch), writers_(writers), linger_(linger), thread_([this] { Loop(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (std::getenv("SWISH_WRITER_STATS")) {
        double commitUs = std::chrono::duration<double, std::micro>(commitTime_).count();
        std::fprintf(stderr, "writer: %zu jobs in %zu batches, commit %.1f us\n", jobs_, batches_,
                     batches_ ? commitUs / static_cast<double>(batches_) : 0.0);
    }
}

void GroupCommitWriter::Run(Job job) {
    Pending p{std::move(job), nullptr, false};
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) throw StoreError("store is closing");
    queue_.push_back(&p);
    wake_.notify_one();
    finished_.wait(lock, [&] { return p.done; });
    if (p.error) std::rethrow_exception(p.error);
}

void GroupCommitWriter::RunInBatch(Pending* p) {
    db_.Exec("SAVEPOINT job");
    try {
        p->job(db_);
        db_.Exec("RELEASE job");
    } catch (...) {
        p->error = std::current_exception();
        db_.Exec("ROLLBACK TO job");
        db_.Exec("RELEASE job");
    }
}

void GroupCommitWriter::Loop() {
    std::vector<Pending*> batch;
    std::size_t lastBatch = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        try {
            db_.Exec("BEGIN IMMEDIATE");
            for (Pending* p : batch) RunInBatch(p);
            // Writers are busy (the last batch was shared): the callers just
            // answered are about to send their next writes, so wait a moment
            // for them and let them share this commit's fsync too.
            if (lastBatch > 1 && batch.size() < writers_) {
                auto deadline = std::chrono::steady_clock::now() + linger_;
                std::unique_lock<std::mutex> lock(mutex_);
                while (batch.size() < writers_ && batch.size() < maxBatch_) {
                    if (queue_.empty() &&
                        !wake_.wait_until(lock, deadline, [&] { return stopping_ || !queue_.empty(); }))
                        break;
                    if (queue_.empty()) break;
                    batch.push_back(queue_.front());
                    queue_.pop_front();
                    lock.unlock();
                    RunInBatch(batch.back());
                    lock.lock();
                }
            }
            auto commitStart = std::chrono::steady_clock::now();
            db_.Exec("COMMIT");
            commitTime_ += std::chrono::steady_clock::now() - commitStart;
        } catch (...) {
            // Nothing of this batch is kept: every caller hears the failure.
            auto failure = std::current_exception();
            if (!sqlite3_get_autocommit(db_.Handle())) {
                try {
                    db_.Exec("ROLLBACK");
                } catch (...) {
                }
            }
            for (Pending* p : batch) p->error = failure;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Pending* p : batch) p->done = true;
        }
        finished_.notify_all();
        jobs_ += batch.size();
        ++batches_;
        lastBatch = batch.size();
        batch.clear();
    }
}

}  // namespace swish::server
