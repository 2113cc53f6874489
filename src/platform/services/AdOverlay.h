#pragma once
#include <string>

namespace swish {

// The state of the full-screen ad that shows, in layout units (1080 x 1920
// portrait, origin bottom-left). AdNetwork mirrors it in its UI tree.
struct AdOverlay {
    bool showing = false;
    bool rewarded = false;
    std::string title = "Advertisement";
    std::string unitId;
    double secondsLeft = 0;   // countdown of real time until the ad is done
    bool closeVisible = false;
    // Close button: centre and size in layout units.
    float closeX = 980, closeY = 1820, closeSize = 120;

    std::string countdownText() const;  // "5", "4", ... while counting
};

}  // namespace swish
