/*
 * Looks up a palette colour by id; the first match wins, and an empty palette gives white.
 */
#include "shooting/MachineColorsConfig.h"

namespace swish {

Color MachineColorsConfig::getColor(int32_t id) const {
    for (auto& c : colors)
        if (c.id == id) return c.color;
    return colors.empty() ? Color::white() : colors.front().color;
}

}  // namespace swish
