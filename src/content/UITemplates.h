#pragma once

namespace swish {

// Dialog and widget templates: "ui_message_dialog", "ui_confirm_dialog",
// "ui_ad_confirm_dialog" and the combo counter "combo root".
class UITemplates {
public:
    static void RegisterAll();
};

}  // namespace swish
