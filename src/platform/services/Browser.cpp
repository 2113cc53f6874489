/*
 * Checks an address, records it and, when launch is set, starts xdg-open for it as a child
 * process. Children are kept in a list, and finished ones are collected on later calls.
 */
#include "platform/services/Browser.h"

#include <spawn.h>
#include <vector>
#include <sys/wait.h>

#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

extern char** environ;

namespace swish {

namespace {
const char* kPublisherPage = "https://swish-games.example/games";
const char* kGamePage = "https://swish-games.example/swish";
std::vector<pid_t> children;  // xdg-open processes not yet reaped
}  // namespace

std::string Browser::publisherPageUrl = kPublisherPage;
std::string Browser::gamePageUrl = kGamePage;
bool Browser::launch = false;
std::string Browser::lastOpened_;

static ProcessStateRegistrar resetBrowser([] {
    Browser::publisherPageUrl = kPublisherPage;
    Browser::gamePageUrl = kGamePage;
    Browser::launch = false;
});

bool Browser::OpenURL(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        Log::Warning("Browser.OpenURL refused " + url);
        return false;
    }
    Log::Info("Browser.OpenURL " + url);
    for (size_t i = 0; i < children.size();) {
        int st = 0;
        // With WNOHANG the result is 0 while the child still runs; its pid or an error both mean
        // there is nothing left to track.
        if (waitpid(children[i], &st, WNOHANG) != 0) children.erase(children.begin() + static_cast<long>(i));
        else ++i;
    }
    lastOpened_ = url;
    // With launch off, a logged and recorded address counts as opened.
    if (!launch) return true;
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
