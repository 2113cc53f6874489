/*
 * Shows text through the current UIController, or returns false when there is none.
 */
#include "app/DialogMessageSink.h"

#include "menus/UIController.h"

namespace swish {

bool DialogMessageSink::ShowMessage(const std::string& text) {
    UIController* ui = UIController::instance.get();
    if (ui) ui->ShowMsgDialog(text, 0);
    return ui != nullptr;
}

}  // namespace swish
