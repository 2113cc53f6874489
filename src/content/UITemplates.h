#pragma once

namespace swish {

class GameObject;

// Dialog and widget templates: "ui_message_dialog", "ui_confirm_dialog",
// "ui_ad_confirm_dialog" and the combo counter "combo root".
class UITemplates {
public:
    static void RegisterAll();
    // The scene's goal widget (a combo picture with its "Combo" pop) under a canvas.
    static GameObject* MakeGoalEffect(GameObject* canvas);
};

}  // namespace swish
