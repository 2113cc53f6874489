#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace swish::server {

// A token bucket per key (a peer's address): `burst` tokens, refilled at
// `perSecond`. A full bucket is the same as none, so the table only holds
// keys that took something lately; past `maxKeys` such keys a new key is
// refused rather than letting the table grow.
class RateLimiter {
public:
    RateLimiter(double burst, double perSecond, std::size_t maxKeys = 100000);

    // Takes a token of `key` at `now` (seconds on a steady clock); false when
    // the bucket is empty.
    bool Take(const std::string& key, double now);

private:
    struct Bucket {
        double tokens;
        double at;
    };
    double Level(const Bucket& b, double now) const;

    double burst_, perSecond_;
    std::size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace swish::server
