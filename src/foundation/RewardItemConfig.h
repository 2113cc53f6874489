#pragma once
#include <cstdint>

#include "foundation/MoneyType.h"
#include "foundation/RewardType.h"

namespace swish {

// One reward item of a gift: for MONEY the item id is a MoneyType value.
struct RewardItemConfig {
    RewardType type = RewardType::NONE;
    int32_t itemId = 0;
    int32_t num = 0;

    bool isCoin() const { return type == RewardType::MONEY && itemId == static_cast<int>(MoneyType::COIN); }
    bool isGem() const { return type == RewardType::MONEY && itemId == static_cast<int>(MoneyType::GEM); }
    static RewardItemConfig createItem(int32_t itemId, int32_t num) { return {RewardType::ITEM, itemId, num}; }
    static RewardItemConfig createMoney(MoneyType money, int32_t num) {
        return {RewardType::MONEY, static_cast<int32_t>(money), num};
    }
};

}  // namespace swish
