/*
 * Plans six daily reminders on the local notification service, timed by the server's calendar but
 * written in device time. Awake settles which object is the instance, and Start then registers the
 * channel and reports a tapped reminder. TrySendLuckyNotification may be called at any time: it
 * returns without effect until the server clock is known or while the last plan is recent.
 */
#include "menus/GameNotificationsManager.h"

#include "ads/EventController.h"
#include "foundation/Const.h"
#include "foundation/DateTime.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"
#include "platform/services/LocalNotifications.h"

namespace swish {

Ref<GameNotificationsManager> GameNotificationsManager::instance;

namespace {
ProcessStateRegistrar resetNotifications([] { GameNotificationsManager::instance = {}; });

const char* const kTitles[] = {"Lucky Shot Time", "Lucky shot is available", "Time For Lucky Shot"};
const char* const kTexts[] = {"Prize and hint dots grow everyday", "Come to try your luck",
                              "Shoot from halfcourt for amazing prize"};
}  // namespace

void GameNotificationsManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameNotificationsManager::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void GameNotificationsManager::Start() {
    // A duplicate that Awake gave up must not register the channel or report the tap a second
    // time.
    if (instance.get() != this) return;
    LocalNotifications& n = LocalNotifications::getInstance();
    n.RegisterChannel({CHANNEL_ID, "Default Channel", 3, "Generic notifications"});
    if (auto tapped = n.GetLastRespondedNotification()) EventController::ReturnViaNoti(tapped->title);
}

void GameNotificationsManager::TrySendLuckyNotification() {
    LogLine() << "TrySendLuckyNotification";
    TimeManager* tm = TimeManager::instance.get();
    if (!tm || !tm->isDateTimeInited()) return;
    // An unreadable stored date counts as the year 2000, so it leads to a new plan instead of
    // blocking reminders.
    const DateTime fallback = *DateTime::FromParts(2000, 1, 1);
    const DateTime last = DateTime::ParseOr(
        PlayerPrefs::GetString(Const::PREF_LUCKY_NOTI_TIME, Const::PREF_LUCKY_NOTI_TIME_DEFAULT), fallback);
    const DateTime now = tm->getDateTime();
    if (now < last.AddDays(REMINDER_DAYS)) return;
    PlayerPrefs::SetString(Const::PREF_LUCKY_NOTI_TIME, now.ToString());
    // The server's midnight, as the device clock reads it.
    const DateTime midnight = *DateTime::FromParts(now.Year(), now.Month(), now.Day());
    // With the server at 10:00 and the device at 12:00, server midnight is 02:00 on the device,
    // and the first reminder fires at 02:00 tomorrow.
    const DateTime deviceMidnight = midnight + (TimeManager::DateTimeLocal() - now);
    LocalNotifications& n = LocalNotifications::getInstance();
    if (!n.hasChannel(CHANNEL_ID)) n.RegisterChannel({CHANNEL_ID, "Default Channel", 3, "Generic notifications"});
    // Day 0 is left out because its midnight has passed. Titles and texts share one index, running
    // 0, 1, 2, 0, 1, 2, so each pair stays together.
    for (int i = 1; i <= REMINDER_DAYS; ++i) {
        const std::string title = kTitles[(i - 1) % 3];
        const std::string fire = deviceMidnight.AddDays(i).ToString();
        LogLine() << "ScheduleNotification " << title << " " << fire;
        n.Schedule(title, kTexts[(i - 1) % 3], fire, CHANNEL_ID);
    }
}

}  // namespace swish
