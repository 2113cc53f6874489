#pragma once
#include <string>

namespace swish {

// The system browser. Headless runs only log the address; the desktop
// front end sets `launch` and the address is handed to xdg-open.
class Browser {
public:
    // Deployment settings: the publisher's developer page and the game's page
    // in the app store.
    static std::string publisherPageUrl;
    static std::string gamePageUrl;
    static bool launch;

    // Opens http(s) addresses only; false when refused or not started.
    static bool OpenURL(const std::string& url);
    static const std::string& lastOpened() { return lastOpened_; }

private:
    static std::string lastOpened_;
};

}  // namespace swish
