/*
 * Shows the offered booster's picture by building the sprite path from its item id.
 */
#include "level/GetBoosterAdItem.h"

#include <string>

#include "platform/engine/ui/Image.h"

namespace swish {

void GetBoosterAdItem::InitWith(const ItemConfig& cfg) {
    if (icon) icon->SetSprite("Sprites/ui/item_" + std::to_string(cfg.id));
}

}  // namespace swish
