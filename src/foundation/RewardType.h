#pragma once

namespace swish {

// Kind of one reward item: for MONEY the item id is a MoneyType value, for
// ITEM an item id; DROP is a gift box.
enum class RewardType : int { NONE = 0, MONEY = 1, ITEM = 2, DROP = 3 };

}  // namespace swish
