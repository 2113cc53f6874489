#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace swish::server {

// One line per answered request, in a file kept to a bounded size: once it
// passes `maxBytes` it becomes FILE.1 (replacing the last one) and a new
// FILE is begun, so the log never holds more than about twice `maxBytes`.
// "-" writes to stderr, unrotated, for a service manager to keep.
// Lines are written by a thread of its own, in batches, so that the event
// loop that hands them over never waits for the disk; when the disk falls
// far behind, lines are dropped (and counted in the log) rather than held.
class AccessLog {
public:
    AccessLog(std::string path, std::uint64_t maxBytes);
    ~AccessLog();  // writes what is left
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(std::string line);

private:
    void Open();
    void WriterLoop();
    void WriteOut(const std::string& batch);

    std::string path_;
    std::uint64_t maxBytes_;
    std::FILE* file_ = nullptr;  // the writer's
    bool own_ = false;
    std::uint64_t size_ = 0;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::string pending_;
    std::uint64_t dropped_ = 0;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace swish::server
