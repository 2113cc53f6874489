/*
 * Turns things that happen in the game into named analytics events. The static methods build a
 * name and parameters and hand them to Send, which passes them to the shared AnalyticsSink, so
 * they do not depend on the component existing. The component itself claims the instance slot and
 * keeps its object tree across scene loads. RateUsCb may also show a message, through the sink
 * given to SetMessageSink.
 */
#include "ads/EventController.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<EventController> EventController::instance;
namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
std::shared_ptr<MessageSink>& Messages() {
    static std::shared_ptr<MessageSink> sink;
    return sink;
}
}  // namespace

// After this callback a new component can claim instance, and messages go to the log until a sink
// is set again.
static ProcessStateRegistrar resetEventController([] {
    EventController::instance.reset();
    Messages().reset();
});

void EventController::SetMessageSink(std::shared_ptr<MessageSink> sink) { Messages() = std::move(sink); }

namespace {
void Send(const std::string& name, const std::optional<AnalyticsParams>& values = std::nullopt) {
    AnalyticsSink::getInstance().LogEvent(name, values);
}

AnalyticsParams Named(const std::string& name) { return {{"name", name}}; }
}  // namespace

void EventController::Awake() {
    // A second component destroys its own game object and returns, so the instance already set
    // stays.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Climbs to the topmost parent, so the whole tree holding this component is kept, not just its
    // own object.
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    DontDestroyOnLoad(root);
}

std::string EventController::levelCodeToName(int levelCode) {
    switch (levelCode) {
        case LEVEL_CODE_ARCADE: return "arcade";
        case LEVEL_CODE_TIME: return "time";
        case 9904: return "dunk";
        // An unlisted code does not suppress the event: levelStart(5) still sends level_start,
        // with this as the name.
        default: return "";
    }
}

void EventController::loginFail(const std::string& type) { Send("login_fail", AnalyticsParams{{"type", type}}); }
void EventController::levelStart(int levelCode) { Send("level_start", Named(levelCodeToName(levelCode))); }
void EventController::levelEnd(int levelCode) { Send("level_end", Named(levelCodeToName(levelCode))); }

void EventController::levelRevive(int level, int cnt) {
    Send("level_revive", AnalyticsParams{{"name", levelCodeToName(level)}, {"cnt", int64_t{cnt}}});
}

void EventController::adInterLevelEnd(int level, int res) {
    Send("ad_inter_level_end", AnalyticsParams{{"name", levelCodeToName(level)}, {"res", int64_t{res}}});
}

void EventController::openLevelViaLockedPanel(int lockedLevel) {
    Send("open_level_via_locked", AnalyticsParams{{"locked_level", levelCodeToName(lockedLevel)}});
}

void EventController::openUI(const std::string& ui, std::optional<AnalyticsParams> param) {
    // These three screens have their own event and pass param on unchanged, with no ui entry:
    // "shop" sends open_ui_shop. Another name, say "settings", sends open_ui with ui set to it.
    if (ui == "levels" || ui == "main" || ui == "shop") {
        Send("open_ui_" + ui, param);
        return;
    }
    AnalyticsParams p = param ? std::move(*param) : AnalyticsParams{};
    // Set after the caller's values are taken over, so it replaces a ui entry they may contain.
    p["ui"] = ui;
    Send("open_ui", p);
}

void EventController::openMoreGames() { Send("more_games"); }
void EventController::openGetBoosterPanel(int id) { Send("open_get_booster", AnalyticsParams{{"id", int64_t{id}}}); }

void EventController::adFailToLoad(const std::string& name, int cnt) {
    LogLine() << "EventController.adFailToLoad " << name << " " << cnt;
    Send("ad_fail_load", AnalyticsParams{{"name", name}, {"cnt", int64_t{cnt}}});
}

void EventController::rewardAdTouch(const std::string& name) { Send("reward_ad_touch", Named(name)); }
void EventController::rewardAdCantWatch(const std::string& name) { Send("reward_ad_cant_watch", Named(name)); }
void EventController::rewardAdComplete(const std::string& name) { Send("reward_ad_complete", Named(name)); }

void EventController::bannerAd(const std::string& name) {
    Log::Info("EventController.bannerAd " + name);
    Send("banner_ad", Named(name));
}

void EventController::popLuckShot() { Send("pop_luckyshot"); }
void EventController::luckShotCorrection() { Send("luckyshot_correction"); }

void EventController::updateRemind(const std::string& name, const std::string& version) {
    Send("update", AnalyticsParams{{"name", name}, {"version", version}});
}

void EventController::ReturnViaNoti(const std::string& title) { Send("return_via_noti", AnalyticsParams{{"title", title}}); }

void EventController::ChallengeGoto(const std::string& typeName, int cfgId) {
    std::string lower = typeName;
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    Send("challenge_goto", AnalyticsParams{{"type", lower}, {"cfgId", int64_t{cfgId}}});
}

void EventController::AchieveGoto(int type) { Send("achieve_goto", AnalyticsParams{{"type", int64_t{type}}}); }

void EventController::RateUsCb(RatePopup::Answer act, int star) {
    Send("rate_us", AnalyticsParams{{"act", int64_t{static_cast<int>(act)}}, {"star", int64_t{star}}});
    // The event is sent for every answer, but the thanks only follow a RATE of 3 stars or fewer; a
    // RATE of 4 ends here.
    if (act != RatePopup::Answer::RATE || star > 3) return;
    const std::string text = "Thank you for your feedback!";
    // The sink is tested first, so ShowMessage is not called without one. A false result from it
    // also sends the text to the log.
    if (!Messages() || !Messages()->ShowMessage(text)) Log::Info("EventController.RateUsCb " + text);
}

}  // namespace swish
