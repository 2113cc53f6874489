/*
 * Limits how often each key may act. Refills are worked out from the time passed when a key asks,
 * so no timer runs; mutex_ guards the table.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace swish::server {

RateLimiter::RateLimiter(double burst, double perSecond, std::size_t maxKeys)
    : burst_(burst), perSecond_(perSecond), maxKeys_(maxKeys) {}

double RateLimiter::Level(const Bucket& b, double now) const {
    return std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
}

bool RateLimiter::Take(const std::string& key, double now) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (burst_ < 1) return false;
        if (buckets_.size() >= maxKeys_) {
            // Dropping a full bucket loses nothing, since a new key starts full as well.
            for (auto b = buckets_.begin(); b != buckets_.end();)
                b = Level(b->second, now) >= burst_ ? buckets_.erase(b) : std::next(b);
            if (buckets_.size() >= maxKeys_) return false;
        }
        buckets_.emplace(key, Bucket{burst_ - 1, now});
        return true;
    }
    Bucket& b = it->second;
    b.tokens = Level(b, now);
    // Never moves back, so an older `now` from another thread cannot refill the same seconds
    // twice.
    b.at = std::max(b.at, now);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace swish::server
