#include "data/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/SaveLockGate.h"

namespace swish {

std::unique_ptr<SaveFileLock> SaveFileLock::Acquire(const std::string& path, Outcome& outcome, std::string& error) {
    error.clear();
    // Where file locks mean nothing (a browser's tabs), the platform decides.
    if (!SaveLockGate::Allowed()) {
        outcome = Outcome::InUse;
        error = "the save is open elsewhere";
        return nullptr;
    }
    // Close-on-exec: a program the game starts must not keep the save locked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::Failed;
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        outcome = err == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed;
        error = "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    outcome = Outcome::Locked;
    return std::unique_ptr<SaveFileLock>(new SaveFileLock(fd));
}

SaveFileLock::~SaveFileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace swish
