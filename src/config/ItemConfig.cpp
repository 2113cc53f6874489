/*
 * Only the first pack sets the unit price, so a pack of 3 for 10 gems gives 3.
 */
#include "config/ItemConfig.h"

namespace swish {

void ItemConfig::ComputePrice() {
    price = 0;
    if (priceList.empty()) return;
    const ItemPrice& first = priceList.front();
    if (first.num == 0)
        price = 0;
    else if (first.num == -1)
        price = -first.gem;
    else
        price = first.gem / first.num;
}

}  // namespace swish
