#pragma once
#include <vector>

namespace swish {

class RandomUtil {
public:
    // One element of ids, each with the same chance. ids must not be empty.
    static int randEvenly(const std::vector<int>& ids);
};

}  // namespace swish
