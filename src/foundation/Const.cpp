/*
 * Builds the single-mode list once, on first call, and returns that shared vector.
 */
#include "foundation/Const.h"

#include "foundation/SingleMode.h"

namespace swish {

const std::vector<int>& Const::SingleModes() {
    static const std::vector<int> modes = {static_cast<int>(SingleMode::ARCADE), static_cast<int>(SingleMode::TIME)};
    return modes;
}

}  // namespace swish
