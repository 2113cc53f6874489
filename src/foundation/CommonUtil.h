#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/RewardType.h"
#include "foundation/TimeSpan.h"
#include "foundation/UtilHost.h"
#include "platform/engine/Math.h"

namespace swish {

class GameObject;
class Image;

// Small static helpers for the scene tree, pictures and day arithmetic.
class CommonUtil {
public:
    // Destroys every direct child of obj (gone at the end of the frame).
    static void removeAllChildren(GameObject* obj);
    // Depth first: a direct child named name wins over anything in its own
    // subtree; with recursive, a child's subtree is searched before the next
    // sibling. Null obj or no hit gives null.
    static GameObject* getChildByName(GameObject* obj, const std::string& name, bool recursive);

    // Whole seconds from 1970-01-01 00:00:00 to value, on value's own clock.
    static int64_t ConvertToTimestamp(const DateTime& value) { return value.Timestamp(); }
    // Text that does not parse as a date-time gives 0 (the unset date).
    static int64_t ConvertToTimestamp(const std::string& value);
    // "Yesterday", "N Days Ago", "N Hours" or "N Minutes" (at least 1).
    static std::string TimeSpanToStr(const TimeSpan& ts);
    // Timestamps in seconds; same day when both truncated day numbers match.
    static bool isSameDay(int64_t time1, int64_t time2) { return time1 / 86400 == time2 / 86400; }

    // Resource path of a reward item's picture; "" for an unknown type.
    static std::string RewardSpritePath(RewardType type, int itemId);
    // The picture an avatar shows: its own, or avatar 1 when it has none.
    static std::string AvatarSpritePath(int avatarId);
    // pathInRes when that picture exists, else fallback (may be "").
    static std::string ResolveSprite(const std::string& pathInRes, const std::string& fallback);

    // Shows pathInRes on img, or fallback when that picture is missing and a
    // fallback is given. Null img does nothing.
    static void ChangeImageSprite(Image* img, const std::string& pathInRes, const std::string& fallback = "");
    static void ChangeAvatarSprite(Image* img, int avatarId);

    // A line object through points (world space), colour and width blended
    // from start to end, rounded caps; destroyed after duration seconds of
    // game time when duration > 0.
    static GameObject* DrawLine(const std::vector<Vector3>& points, const Color& sColor, const Color& eColor,
                                float sWidth, float eWidth, float duration);

    // The layers above as these helpers see them, handed over at start-up;
    // null puts back the default (nothing shown, nothing kept).
    static void SetHost(std::shared_ptr<UtilHost> host);
    static UtilHost& Host();

    // The rate popup is shown only when the player record says the server
    // asks for it.
    using RateCallback = UtilHost::RateCallback;
    static void ShowRatePopup(RateCallback cb);

    static bool isTutorialRunning() { return false; }  // the game has no tutorial

    // Plays chapter level `level` in the level scene. Without its level file,
    // or while the level scene is not part of the build, shows the message
    // "Data Error" and stays in the current scene; false then.
    static constexpr const char* kLevelScene = "GameLevel";
    static constexpr const char* kDataError = "Data Error";
    // The message goes to the host's dialog, the level to its
    // SetLastPlayedLevel.
    static bool EnterLevel(int level);
};

}  // namespace swish
