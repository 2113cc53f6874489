#pragma once
#include <memory>
#include <string>

namespace swish {

// An exclusive lock on the save for as long as this object lives: a lock
// file beside it held with flock. The kernel drops the lock when the process
// ends in any way (a crash, SIGKILL), so a stale lock never blocks a start.
class SaveFileLock {
public:
    enum class Outcome { Locked, InUse, Failed };

    // Locks path (creating the file when missing) without waiting. Null when
    // not locked: outcome says whether another process holds it, error why.
    static std::unique_ptr<SaveFileLock> Acquire(const std::string& path, Outcome& outcome, std::string& error);

    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

private:
    explicit SaveFileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace swish
