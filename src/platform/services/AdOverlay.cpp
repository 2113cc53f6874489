/*
 * Rounds the remaining seconds up, so 4.2 reads "5" and zero reads empty.
 */
#include "platform/services/AdOverlay.h"

#include <cmath>

namespace swish {

std::string AdOverlay::countdownText() const {
    if (!showing || secondsLeft <= 0) return "";
    return std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

}  // namespace swish
