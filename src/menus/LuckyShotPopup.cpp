/*
 * Decides when the home sends the player to the lucky-shot scene unasked. Tick wears down a
 * counter that the home owns, and its true answer is the caller's cue to run Check, which keeps no
 * state and loads the scene only if every condition passes.
 */
#include "menus/LuckyShotPopup.h"

#include <cmath>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "data/DataPlayer.h"
#include "foundation/MiniGameMode.h"
#include "menus/MiniGameAvailability.h"
#include "online/TimeManager.h"
#include "platform/engine/SceneManager.h"

namespace swish {

bool LuckyShotPopup::Tick(float deltaTime) {
    // Whole milliseconds come off the counter; the part below one waits for
    // the next frame instead of being lost (60 fps would lose 40 ms a second).
    const double exact = static_cast<double>(deltaTime) * 1000.0 + remainderMs_;
    // At 16.67 ms a frame, 16 come off and 0.67 waits; the next frame makes 17.34, so 17 come off.
    const double whole = std::floor(exact);
    remainderMs_ = exact - whole;
    cd_ -= static_cast<int32_t>(whole);
    if (cd_ > 0) return false;
    // An overshoot is dropped, so one long frame gives one check, not several.
    cd_ = kCheckEveryMs;
    return true;
}

bool LuckyShotPopup::Check(bool homeBusy, const MiniGameAvailability& check) {
    DataPlayer& p = DataPlayer::getInstance();
    if (!p.isPushLuckyShot) return false;
    if (homeBusy) return false;
    if (check.CouldStatus(static_cast<int>(MiniGameMode::DROP)) != MiniGameAvailability::COULD_OK) return false;
    TimeManager* tm = TimeManager::instance.get();
    // The local clock stands in for the age test until server time is known; the evening test
    // below accepts server time only.
    const DateTime now = tm && tm->isDateTimeInited() ? tm->getDateTime() : TimeManager::DateTimeLocal();
    if ((now - p.CreateTime()).TotalSeconds() < 600) return false;
    AdController* ads = AdController::instance.get();
    const bool adReady = ads && ads->isShopRewardedAdLoaded();
    const bool evening = tm && tm->isDateTimeInited() && tm->getDateTime().Hour() >= 20;
    if (!adReady && !evening) return false;
    if (!SceneManager::Exists("gameLuckyshot")) return false;
    EventController::popLuckShot();
    SceneManager::Load("gameLuckyshot");
    return true;
}

}  // namespace swish
