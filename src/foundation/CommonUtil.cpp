/*
 * Finds and clears scene objects, chooses picture paths, words time spans, draws lines and starts
 * levels, mostly by handing the work to the engine. Whatever needs the layers above (messages, the
 * rate popup, the last played level) goes through the one UtilHost kept in HostSlot. Picture
 * helpers test whether a path exists before using it, and EnterLevel makes its checks before it
 * changes anything.
 */
#include "foundation/CommonUtil.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Image.h"

namespace swish {

namespace {
// A static inside the function is built on first use, so the slot can be used while other files'
// globals are still being set up.
std::shared_ptr<UtilHost>& HostSlot() {
    static std::shared_ptr<UtilHost> host;
    return host;
}
ProcessStateRegistrar g_reset([] { HostSlot().reset(); });
}  // namespace

void CommonUtil::SetHost(std::shared_ptr<UtilHost> host) { HostSlot() = std::move(host); }

// With no host set, callers get a plain UtilHost, so they need no null check. The reference is not
// an owner: SetHost may destroy the host behind it, so fetch it anew for each use.
UtilHost& CommonUtil::Host() {
    static UtilHost none;
    return HostSlot() ? *HostSlot() : none;
}

void CommonUtil::removeAllChildren(GameObject* obj) {
    if (!obj) return;
    // Destroy takes effect at the end of the frame, so the list does not shrink under this loop.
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

// The largest unit that is not zero decides and the rest is dropped: 1 day 5 hours gives
// "Yesterday", 3 hours 59 minutes gives "3 Hours", and 20 seconds gives "1 Minutes".
std::string CommonUtil::TimeSpanToStr(const TimeSpan& ts) {
    if (ts.Days() > 0) return ts.Days() == 1 ? "Yesterday" : std::to_string(ts.Days()) + " Days Ago";
    if (ts.Hours() > 0) return std::to_string(ts.Hours()) + " Hours";
    int minutes = ts.Minutes() < 1 ? 1 : ts.Minutes();
    return std::to_string(minutes) + " Minutes";
}

std::string CommonUtil::RewardSpritePath(RewardType type, int itemId) {
    switch (type) {
        // Item id 1 is the gem; every other id shows the coin.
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
    // The fallback is returned untested, so avatar 1's path comes back even when that picture is
    // missing too.
    return fallback;
}

void CommonUtil::ChangeImageSprite(Image* img, const std::string& pathInRes, const std::string& fallback) {
    if (!img) return;
    // A missing picture without fallback leaves the image without a sprite.
    img->SetSprite(Resources::PictureExists(pathInRes) ? pathInRes : fallback);
}

void CommonUtil::ChangeAvatarSprite(Image* img, int avatarId) {
    if (!img) return;
    ChangeImageSprite(img, "Sprites/avatars/" + std::to_string(avatarId), "Sprites/avatars/1");
}

GameObject* CommonUtil::DrawLine(const std::vector<Vector3>& points, const Color& sColor, const Color& eColor,
                                 float sWidth, float eWidth, float duration) {
    GameObject* obj = GameObject::Create("Line");
    auto* line = obj->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->SetPositions(points);
    line->startColor = sColor;
    line->endColor = eColor;
    line->startWidth = sWidth;
    line->endWidth = eWidth;
    // More cap vertices for wider lines, with the fraction cut off: widths 0.25 and 0.125 give
    // 0.375 * 30 = 11.25, so 11.
    line->numCapVertices = static_cast<int>((sWidth + eWidth) * 30.0f);
    line->SetSharedMaterial(Material::ParticleDefault());
    // With a duration of 0 or less the line stays until the caller destroys the returned object.
    if (duration > 0) Destroy(obj, duration);
    return obj;
}

void CommonUtil::ShowRatePopup(RateCallback cb) {
    // When the host says no, cb is dropped without being called, so a caller must not wait for it.
    if (Host().IsPromRate()) Host().ShowRatePopup(std::move(cb));
}

}  // namespace swish

namespace swish {

bool CommonUtil::EnterLevel(int level) {
    const std::string res = "Config/levels/" + std::to_string(level);
    const bool hasFile = Resources::TextExists(res);
    if (!hasFile || !SceneManager::Exists(kLevelScene)) {
        // When both the level file and the scene are missing, the log names only the file.
        Log::Warning("CommonUtil.EnterLevel " + std::to_string(level) +
                     (hasFile ? " the level scene is not built" : " has no level file"));
        Host().ShowMessage(kDataError);
        return false;
    }
    // Reached only after both checks, so a refused level leaves the last played one as it was.
    Host().SetLastPlayedLevel(level);
    SceneManager::Load(kLevelScene);
    return true;
}

}  // namespace swish
