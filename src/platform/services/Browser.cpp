/*
 * Lets only web addresses through to the platform: OpenURL checks the scheme, logs and remembers
 * the address, then calls Launch if launch is set. The page addresses start from constants that
 * the registered reset reuses.
 */
#include "platform/services/Browser.h"

#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
const char* kPublisherPage = "https://swish-games.example/games";
const char* kGamePage = "https://swish-games.example/swish";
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
    lastOpened_ = url;
    if (!launch) return true;
    return Launch(url);
}

}  // namespace swish
