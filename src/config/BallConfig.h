#pragma once
#include <cstdint>
#include <string>

namespace swish {

struct BallConfig {
    int32_t id = 0;
    std::string image;  // picture name
    int32_t price = 0;  // coins; 0 is free
};

}  // namespace swish
