#pragma once
#include <cstdint>
#include <string>

namespace swish {

// One friend of the social login, as the native bridge delivers it.
struct FacebookUserInfo {
    std::string id;
    std::string name;
    int32_t score = 0;
    std::string imageSource;  // picture address
};

}  // namespace swish
