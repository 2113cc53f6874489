/*
 * Copies the stored reward into its picture and count label once, in Start, so Init has to run
 * before.
 */
#include "menus/GiftItem.h"

#include <string>

#include "foundation/CommonUtil.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void GiftItem::Start() {
    if (icon) icon->SetSprite(CommonUtil::RewardSpritePath(reward.type, reward.itemId));
    if (numText) numText->SetText("x" + std::to_string(reward.num));
}

}  // namespace swish
