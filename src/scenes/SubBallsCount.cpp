/*
 * Shows a count as a removal: 3 reads "-3", and a negative number keeps its own sign.
 */
#include "scenes/SubBallsCount.h"

#include <string>

#include "platform/engine/ui/Text.h"

namespace swish {

void SubBallsCount::setNum(int n) {
    if (textNum) textNum->SetText(n >= 0 ? "-" + std::to_string(n) : std::to_string(n));
}

}  // namespace swish
