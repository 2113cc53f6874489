// The desktop's way to show an address: xdg-open.
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/Browser.h"

extern char** environ;

namespace swish {

namespace {
std::vector<pid_t> children;  // xdg-open processes not yet reaped
}  // namespace

bool Browser::Launch(const std::string& url) {
    for (size_t i = 0; i < children.size();) {
        int st = 0;
        if (waitpid(children[i], &st, WNOHANG) != 0) children.erase(children.begin() + static_cast<long>(i));
        else ++i;
    }
    // Spawned directly, never through a shell, so the address cannot run
    // anything. Reaped on a later call, never waited for.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Browser.OpenURL cannot start xdg-open");
        return false;
    }
    children.push_back(pid);
    return true;
}

}  // namespace swish
