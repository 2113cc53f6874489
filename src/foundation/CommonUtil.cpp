#include "foundation/CommonUtil.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace swish {

void CommonUtil::removeAllChildren(GameObject* obj) {
    if (!obj) return;
    for (auto& child : obj->children()) Destroy(child.get());
}

GameObject* CommonUtil::getChildByName(GameObject* obj, const std::string& name, bool recursive) {
    if (!obj) return nullptr;
    for (auto& child : obj->children()) {
        if (child->name == name) return child.get();
        if (recursive)
            if (GameObject* hit = getChildByName(child.get(), name, true)) return hit;
    }
    return nullptr;
}

int64_t CommonUtil::ConvertToTimestamp(const std::string& value) {
    return DateTime::ParseOr(value, DateTime::Unset()).Timestamp();
}

std::string CommonUtil::TimeSpanToStr(const TimeSpan& ts) {
    if (ts.Days() > 0) return ts.Days() == 1 ? "Yesterday" : std::to_string(ts.Days()) + " Days Ago";
    if (ts.Hours() > 0) return std::to_string(ts.Hours()) + " Hours";
    int minutes = ts.Minutes() < 1 ? 1 : ts.Minutes();
    return std::to_string(minutes) + " Minutes";
}

std::string CommonUtil::RewardSpritePath(RewardType type, int itemId) {
    switch (type) {
        case RewardType::MONEY: return std::string("Sprites/ui/") + (itemId == 1 ? "gem" : "coin") + "_icon";
        case RewardType::ITEM: return "Sprites/ui/item_" + std::to_string(itemId);
        case RewardType::DROP: return "Sprites/ui/icon_gift";
        default: return "";
    }
}

std::string CommonUtil::AvatarSpritePath(int avatarId) {
    return ResolveSprite("Sprites/avatars/" + std::to_string(avatarId), "Sprites/avatars/1");
}

std::string CommonUtil::ResolveSprite(const std::string& pathInRes, const std::string& fallback) {
    if (Resources::PictureExists(pathInRes)) return pathInRes;
    return fallback;
}

}  // namespace swish
