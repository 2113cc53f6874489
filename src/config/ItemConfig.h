#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/ItemPrice.h"

namespace swish {

// A booster item with its packs.
class ItemConfig {
public:
    int32_t id = 0;
    std::string name;
    std::string desc;
    std::vector<ItemPrice> priceList;

    int32_t getPrice() const { return price; }
    // Unit price from the first pack: num 0 gives 0, num -1 gives -gem,
    // otherwise gem / num truncated.
    void ComputePrice();

private:
    int32_t price = 0;
};

}  // namespace swish
