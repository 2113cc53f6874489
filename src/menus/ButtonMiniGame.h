#pragma once
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/MiniGameMode.h"
#include "foundation/TimeSpan.h"
#include "menus/MiniGameCouldStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Graphic;
class Image;
class Text;

// One mini-game button on the home screen. The server-bound mini games may
// be played once per server day for free; after that the button offers a
// play with an ad, and the check answers by the server's clock and record.
class ButtonMiniGame : public Component {
public:
    static constexpr float kRefreshSeconds = 1;
    static constexpr int64_t kQueryDays = 100;  // a play time further ahead was never reported

    Ref<GameObject> nodeLock, nodeNext, iconLock, adNode, netIcon;
    Ref<Text> textLock, textPlay, textPlayAd, cdText;
    // A mini game not offered, and no count-down to show (optional).
    Ref<Text> textSoon;
    MiniGameMode miniGameMode = MiniGameMode::DROP;
    int32_t _levelLimit = 0;
    bool isLocked = false;

    static MiniGameCouldStatus checkCouldStatus(MiniGameMode mode, int64_t& recId);
    static bool ifCould(MiniGameMode mode);
    // The span to the next server midnight when played on this server day,
    // else zero. Needs both the server clock and the server's user data.
    static TimeSpan getCdTime(MiniGameMode mode);
    // t lies on now's server day: within a day of now and the same day of
    // the month.
    static bool isSameServerDay(const DateTime& t, const DateTime& now);
    // "hh:mm:ss" of a span's hours, minutes and seconds parts.
    static std::string FormatCd(const TimeSpan& span);

    void Refresh();
    void OnClick();
    void ShowLockHint();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Routine RefreshEverySecond();
    std::string lockTemplate_;
    bool begun_ = false;
};

}  // namespace swish
