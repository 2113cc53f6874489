#pragma once
#include <string>

namespace swish {

// The system browser. Headless runs only log the address; a run on screen
// sets `launch` and the address is handed to the platform (xdg-open on the
// desktop, a new tab in a page).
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
    // Defined by the platform's file (BrowserLaunch.cpp, or the web front end's).
    static bool Launch(const std::string& url);
    static std::string lastOpened_;
};

}  // namespace swish
