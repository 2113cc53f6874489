#pragma once

namespace swish {

// Kinds of machine cosmetics.
enum class MachineDressType : int { NONE = 0, COLOR = 1, DECAL = 3 };

}  // namespace swish
