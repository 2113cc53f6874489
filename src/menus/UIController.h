#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/MoneyType.h"
#include "foundation/RewardConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class MessageDialog;
class PanelConfirm;

// The dialog factory, one per process (a later copy destroys its own
// object). Its templates are names of engine templates set by content.
class UIController : public Component {
public:
    static Ref<UIController> instance;

    std::string msgDialog = "ui_message_dialog";
    std::string confirmDialog = "ui_confirm_dialog";
    std::string adConfirmDialog = "ui_ad_confirm_dialog";
    std::string miniGameCountDown;
    std::string serverOpenCountDown;
    std::string giftPanel = "ui_gift_panel";
    std::string comboRoot = "combo root";

    void Awake() override;
    void OnDestroy() override;

    // countDown is not used: a message dialog stays until it is closed.
    MessageDialog* ShowMsgDialog(const std::string& msg, int countDown);
    MessageDialog* ShowMsgDialog(GameObject* parent, const std::string& msg, int countDown);
    PanelConfirm* ShowConfirmDialog(GameObject* parent, const std::string& title, const std::string& msg,
                                    std::function<void()> onConfirm);
    PanelConfirm* ShowAdConfirmDialog(std::function<void()> onConfirm);
    // A new gift panel holding reward; the caller places it. Null without
    // its template.
    GameObject* CreateGiftPanel(const RewardConfig& reward);
    // num coins or gems fly from srcPos to dstPos (world) under parent, each
    // on its own curve; nothing when num < 1. Returns the pieces made.
    static std::vector<GameObject*> MoneyMoveAnim(MoneyType moneyType, int num, Vector3 srcPos, Vector3 dstPos,
                                                  GameObject* parent, float scale);

private:
    static void FillScreen(GameObject* o);
};

}  // namespace swish
