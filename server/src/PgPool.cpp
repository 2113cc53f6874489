/*
 * Lends database connections to callers and runs their jobs on them, with retries. Transact and
 * Read each take a connection, run the job and give it back. idle_ holds the free ones and open_
 * counts idle and lent ones together, both under mutex_; freed_ wakes a waiting taker when a
 * connection comes back or its slot falls free.
 */
#include "PgPool.h"

#include <chrono>
#include <random>
#include <thread>

namespace swish::server {

namespace {
constexpr int kTries = 8;

// A little longer after each failure, jittered, so that two transactions
// that deadlocked do not meet again at once.
void Pause(int attempt) {
    thread_local std::minstd_rand rng(std::random_device{}());
    // The upper bound doubles from 10 ms after the first failure (5 << 1) to 160 ms from the fifth
    // on (5 << 5).
    const int ms = std::uniform_int_distribution<int>(1, 5 << std::min(attempt, 5))(rng);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

PgPool::PgPool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)), size_(size ? size : 1) {}

std::unique_ptr<PgConnection> PgPool::Take() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
        // The slot is counted before the lock is let go, so connecting, which is slow, blocks
        // nobody else and open_ still stays within size_.
        ++open_;
    }
    try {
        return std::make_unique<PgConnection>(conninfo_);
    } catch (...) {
        // Without this, each failed connect would shrink the pool by one for good.
        Drop();
        throw;
    }
}

void PgPool::GiveBack(std::unique_ptr<PgConnection> c) {
    if (!c->Ok()) {
        // Closed before its slot is freed, so that a replacement cannot push the pool past size_
        // connections.
        c.reset();
        Drop();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(c));
    }
    freed_.notify_one();
}

void PgPool::Drop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --open_;
    }
    freed_.notify_one();
}

void PgPool::Transact(const Job& job, bool repeatable) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<PgConnection> c;
        bool committing = false;
        try {
            c = Take();
            c->Query("BEGIN");
            job(*c);
            // Set before the statement is sent: a connection lost from here on leaves it unknown
            // whether the commit took place.
            committing = true;
            c->Query("COMMIT");
            GiveBack(std::move(c));
            return;
        } catch (const PgError& e) {
            if (c) {
                if (c->Ok()) {
                    try {
                        c->Query("ROLLBACK");
                    } catch (const PgError&) {
                    }
                }
                GiveBack(std::move(c));
            }
            const bool again = e.Transient() || (e.connectionLost && (!committing || repeatable));
            if (!again || attempt == kTries) throw;
            Pause(attempt);
        } catch (...) {
            if (c) {
                if (c->Ok()) {
                    try {
                        c->Query("ROLLBACK");
                    } catch (const PgError&) {
                    }
                }
                GiveBack(std::move(c));
            }
            throw;
        }
    }
}

void PgPool::Read(const Job& job) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<PgConnection> c;
        try {
            c = Take();
            job(*c);
            GiveBack(std::move(c));
            return;
        } catch (const PgError& e) {
            if (c) GiveBack(std::move(c));
            if (!e.connectionLost || attempt == kTries) throw;
            Pause(attempt);
        } catch (...) {
            if (c) GiveBack(std::move(c));
            throw;
        }
    }
}

}  // namespace swish::server
