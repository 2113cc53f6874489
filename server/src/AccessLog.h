#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace swish::server {

// One line per answered request, in a file kept to a bounded size: once it
// passes `maxBytes` it becomes FILE.1 (replacing the last one) and a new
// FILE is begun, so the log never holds more than about twice `maxBytes`.
// "-" writes to stderr, unrotated, for a service manager to keep.
class AccessLog {
public:
    AccessLog(std::string path, std::uint64_t maxBytes);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(const std::string& line);

private:
    void Open();

    std::string path_;
    std::uint64_t maxBytes_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool own_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace swish::server
