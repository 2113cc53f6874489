#pragma once

namespace swish {

// Currency of a price or of a ledger entry.
enum class MoneyType : int { NONE = 0, GEM = 1, COIN = 2, ITEM = 99 };

}  // namespace swish
