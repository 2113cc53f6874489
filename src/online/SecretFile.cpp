/*
 * Reads and replaces a one-line file of secret text. Write builds the new text under a ".new" name
 * and renames it only after each earlier step succeeded, so a failure before that leaves the old
 * file as it was.
 */
#include "online/SecretFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from the bytes already done.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string SecretFile::Read(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    if (!in) return text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

bool SecretFile::Write(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log::Error("SecretFile.Write cannot create " + tmp);
        return false;
    }
    // fchmod sets the mode whatever the umask; fsync must come before the rename.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text + "\n") && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("SecretFile.Write cannot write " + path);
    } else {
        DurableWriteSink::Notify();
    }
    return ok;
}

}  // namespace swish
