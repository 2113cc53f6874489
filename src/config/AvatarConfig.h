#pragma once
#include <cstdint>

namespace swish {

struct AvatarConfig {
    int32_t id = 0;
    int32_t price = 0;  // 0 when the data gives none
};

}  // namespace swish
