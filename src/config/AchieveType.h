/*
 * Names the achievement codes; config values are cast to it unchecked.
 */
#pragma once

namespace swish {

enum class AchieveType : int {
    ARCADE = 11,
    ARCADE_TOTAL = 12,
    TIME = 21,
    TIME_TOTAL = 22,
    DUNK = 61,
    DUNK_TOTAL = 62,
    LEVEL_PASS = 101,
};

}  // namespace swish
