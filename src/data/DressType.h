#pragma once

namespace swish {

// Cosmetic categories; walked in ascending value.
enum class DressType : int { BALL = 1, MACHINE = 2, DECOR = 3, ENV = 6, RING = 11, NET = 12 };

inline constexpr DressType kAllDressTypes[] = {DressType::BALL, DressType::MACHINE, DressType::DECOR,
                                               DressType::ENV,  DressType::RING,    DressType::NET};

}  // namespace swish
