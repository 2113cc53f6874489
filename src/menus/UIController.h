#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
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
    std::string giftPanel;
    std::string comboRoot = "combo root";

    void Awake() override;
    void OnDestroy() override;

    // countDown is not used: a message dialog stays until it is closed.
    MessageDialog* ShowMsgDialog(const std::string& msg, int countDown);
    MessageDialog* ShowMsgDialog(GameObject* parent, const std::string& msg, int countDown);
    PanelConfirm* ShowConfirmDialog(GameObject* parent, const std::string& title, const std::string& msg,
                                    std::function<void()> onConfirm);
    PanelConfirm* ShowAdConfirmDialog(std::function<void()> onConfirm);

private:
    static void FillScreen(GameObject* o);
};

}  // namespace swish
