#include "platform/services/AdOverlay.h"

#include <cmath>

namespace swish {

std::string AdOverlay::countdownText() const {
    if (!showing || secondsLeft <= 0) return "";
    return std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

bool AdOverlay::HitsClose(float x, float y) const {
    const float h = closeSize / 2;
    return closeVisible && std::fabs(x - closeX) <= h && std::fabs(y - closeY) <= h;
}

}  // namespace swish
