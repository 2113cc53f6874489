/*
 * Keeps the player's token in memory and in one file. Get reads the file once and serves the
 * cached text from then on; Store checks a new token, replaces the cached one and then writes the
 * file. Both share g_token and g_loaded, which the process-state reset clears so that the next Get
 * reads the file again.
 */
#include "online/SessionToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::string g_token;
bool g_loaded = false;
ProcessStateRegistrar g_reset([] {
    g_token.clear();
    g_loaded = false;
});

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so the loop goes on after the bytes already taken.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string SessionToken::Path() { return Device::persistentDataPath() + "/" + FILE_NAME; }

bool SessionToken::IsValid(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const std::string& SessionToken::Get() {
    if (g_loaded) return g_token;
    // Set before the read, so a missing or invalid file is tried once and not again for each
    // request.
    g_loaded = true;
    std::ifstream in(Path());
    if (!in) return g_token;
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (IsValid(text)) g_token = text;
    else Log::Warning("SessionToken.Get the token file holds no token");
    return g_token;
}

bool SessionToken::Store(const std::string& token) {
    if (!IsValid(token)) return false;
    // The cache changes before the file does: when writing fails, the new token still serves this
    // run although the result is false.
    g_token = token;
    g_loaded = true;
    // Written beside the old file and renamed over it: a crash leaves the
    // old token or the new one, never half of one.
    const std::string path = Path();
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log::Error("SessionToken.Store cannot create " + tmp);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, token + "\n") && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed step.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("SessionToken.Store cannot write " + path);
    }
    return ok;
}

}  // namespace swish
