#include "GroupCommitWriter.h"

#include <vector>

#include "Store.h"

namespace swish::server {

GroupCommitWriter::GroupCommitWriter(SqliteConnection& db, std::size_t maxBatch)
    : db_(db), maxBatch_(maxBatch), thread_([this] { Loop(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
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

void GroupCommitWriter::Loop() {
    std::vector<Pending*> batch;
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
            for (Pending* p : batch) {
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
            db_.Exec("COMMIT");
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
        batch.clear();
    }
}

}  // namespace swish::server
