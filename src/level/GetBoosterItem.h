#pragma once
#include <cstdint>
#include <string>

#include "config/ItemConfig.h"
#include "config/ItemPrice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// One pack of the booster panel: its size, its gem price and what it saves
// against the unit price; buying asks first and the panel stays open.
class GetBoosterItem : public Component {
public:
    Ref<Image> icon;
    Ref<Text> numItem, numGem, discount;

    ItemConfig _cfg;
    ItemPrice _itemPriceCfg;

    void InitWith(const ItemConfig& cfg, const ItemPrice& pack);
    void TouchBuy();
    void Buy();

    // Percent saved against the unit price, truncated; 0 when the pack
    // saves nothing or the full price is not a positive number (a unit
    // price of 0, or a pack of no items, which the data check refuses).
    static int32_t SavingPercent(int32_t unitPrice, const ItemPrice& pack);
};

}  // namespace swish
