/*
 * Delivers named events synchronously to the handlers registered for them, through one instance
 * created on first use. Registering appends to the list of a name, and posting walks that live
 * list in order, so handlers may register others while a delivery runs. Handlers whose owner is
 * gone are not removed at the moment of destruction; the next post of their event drops them with
 * a warning.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<NotificationCenter> g_instance;
// Drops the instance together with its registrations; the next getInstance call starts with an
// empty bus.
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

const std::vector<std::string>& NotificationCenter::AllEventNames() {
    // Built once on the first call. Nothing derives this list from the header, so a new event
    // constant must be added here by hand, in the same order.
    static const std::vector<std::string> names = {
        GEM_CHANGE, COIN_CHANGE, GEM_DISPLAY_CHANGE, COIN_DISPLAY_CHANGE, CHANGE_NICKNAME,
        CLAIM_ACHIEVE, CHALLENGE_REFRESH, CLAIM_CHALLENGE, SHOP_BUY, SHOP_SELECT, SHOP_USE,
        SHOP_TOUCH_TAB, ITEM_ADD, SCENE_CHANGE_ENV, SCENE_CHANGE_POLE, SCENE_CHANGE_BALL,
        SHOP_ENV_SELECT, SHOP_ENV_USE, HOME_ENTER_SINGLE, HOME_ENTER_STAGE, HOME_CHOOSE_STAGE,
        CAM_FINISH_MOVE, AVATAR_USE, RANK_RECEIVE, RANK_STAGE_RECEIVE, RANK_LEVEL_CHOOSE,
        RANK_PERIOD_CHOOSE, CONN_LOST};
    return names;
}

NotificationCenter& NotificationCenter::getInstance() {
    if (!g_instance) g_instance.reset(new NotificationCenter());
    return *g_instance;
}

void NotificationCenter::Register(const std::string& eventName, const DelegateNoti& dele) {
    auto& list = observers[eventName];
    if (std::find(list.begin(), list.end(), dele) == list.end()) list.push_back(dele);
}

void NotificationCenter::UnRegister(const std::string& eventName, const DelegateNoti& dele) {
    auto it = observers.find(eventName);
    if (it == observers.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), dele);
    if (pos != list.end()) list.erase(pos);
}

void NotificationCenter::Notify(const std::string& eventName, const GenericDictionary* param) {
    auto it = observers.find(eventName);
    if (it == observers.end()) return;
    // Walk the live list by index: map nodes are stable, and an append made
    // by a handler cannot invalidate the walk.
    auto& list = it->second;
    // The size is read again on each pass, so a handler added under this name during the delivery
    // is still called in it.
    for (std::size_t i = 0; i < list.size();) {
        if (!list[i].ownerAlive()) {
            LogLine(Log::Level::Warning) << "NotificationCenter.Notify dropped a handler of a destroyed owner for "
                                         << eventName;
            // The erase moves the next handler into slot i, so i stays where it is; advancing
            // would skip that handler.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        DelegateNoti dele = list[i];  // the handler may outlive its slot
        ++i;
        dele(param);
    }
}

// Handlers of destroyed owners are still counted until a post of the event removes them.
int NotificationCenter::HandlerCount(const std::string& eventName) const {
    auto it = observers.find(eventName);
    return it == observers.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace swish
