#pragma once
#include <map>
#include <string>
#include <vector>

#include "foundation/DelegateNoti.h"
#include "foundation/GenericDictionary.h"

namespace swish {

// The process-wide event bus. Posting is synchronous: every handler of the
// name runs, first registered first, before Notify returns. No history is
// kept: a handler registered after a post never sees it.
class NotificationCenter {
public:
    // Event names (payload keys in the comments; "no bag" means null).
    static constexpr const char* GEM_CHANGE = "gem_change";                    // no bag
    static constexpr const char* COIN_CHANGE = "coin_change";                  // no bag
    static constexpr const char* GEM_DISPLAY_CHANGE = "gem_display_change";
    static constexpr const char* COIN_DISPLAY_CHANGE = "coin_display_change";
    static constexpr const char* CHANGE_NICKNAME = "change_nickname";          // no bag
    static constexpr const char* CLAIM_ACHIEVE = "claim_achieve";
    static constexpr const char* CHALLENGE_REFRESH = "challenge_refresh";      // no bag
    static constexpr const char* CLAIM_CHALLENGE = "claim_challenge";          // no bag
    static constexpr const char* SHOP_BUY = "shop_buy";
    static constexpr const char* SHOP_SELECT = "shop_select";
    static constexpr const char* SHOP_USE = "shop_use";
    static constexpr const char* SHOP_TOUCH_TAB = "shop_touch_tab";            // "type": DressType
    static constexpr const char* ITEM_ADD = "item_add";                        // "id": int item id
    static constexpr const char* SCENE_CHANGE_ENV = "scene_change_env";
    static constexpr const char* SCENE_CHANGE_POLE = "scene_change_pole";
    static constexpr const char* SCENE_CHANGE_BALL = "scene_change_ball";
    static constexpr const char* SHOP_ENV_SELECT = "shop_env_select";
    static constexpr const char* SHOP_ENV_USE = "shop_env_use";
    static constexpr const char* HOME_ENTER_SINGLE = "home_enter_single";      // "mode": "ARCADE" or "TIME"
    static constexpr const char* HOME_ENTER_STAGE = "home_enter_stage";        // no bag
    static constexpr const char* HOME_CHOOSE_STAGE = "home_choose_stage";
    static constexpr const char* CAM_FINISH_MOVE = "cam_finish_move";          // no bag
    static constexpr const char* AVATAR_USE = "avatar_use";                    // "id": int avatar id
    static constexpr const char* RANK_RECEIVE = "rank_receive";                // "level": int level code, "days": int (single-mode boards)
    static constexpr const char* RANK_STAGE_RECEIVE = "rank_stage_receive";    // empty bag
    static constexpr const char* RANK_LEVEL_CHOOSE = "rank_level_choose";      // "level": int level code
    static constexpr const char* RANK_PERIOD_CHOOSE = "rank_period_choose";    // "days": int
    static constexpr const char* CONN_LOST = "CONN_LOST";

    // Every event name above, in table order.
    static const std::vector<std::string>& AllEventNames();

    static NotificationCenter& getInstance();

    // Appends dele unless an equal handler (same owner and method) is there.
    void Register(const std::string& eventName, const DelegateNoti& dele);
    // Removes the first equal handler; unknown handlers and names are ignored.
    void UnRegister(const std::string& eventName, const DelegateNoti& dele);
    // Calls every handler of the name with param (may be null). An exception
    // thrown by a handler ends the delivery and reaches the poster.
    void Notify(const std::string& eventName, const GenericDictionary* param = nullptr);
    void Notify(const std::string& eventName, const GenericDictionary& param) { Notify(eventName, &param); }

    // Handlers registered under the name (0 for an unknown name).
    int HandlerCount(const std::string& eventName) const;

private:
    NotificationCenter() = default;
    // A name keeps its list once created, even when it becomes empty.
    std::map<std::string, std::vector<DelegateNoti>> observers;
};

}  // namespace swish
