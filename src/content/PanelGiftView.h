#pragma once

namespace swish {

class GameObject;
class PanelGift;

// The gift panel in the game's look on a 1080 x 1920 canvas: a box with the
// rewards in a row and a claim button that closes it.
class PanelGiftView {
public:
    static constexpr float kPurseY = 700;  // under a top banner (170 high)

    struct Made {
        GameObject* root = nullptr;  // full screen, shade and box
        PanelGift* panel = nullptr;
        GameObject* nodeItems = nullptr;
        GameObject* claimButton = nullptr;  // closes the panel
    };

    // A gift panel under canvas (a new canvas when null); its rewards are
    // set by the caller before its first frame (UIController::CreateGiftPanel).
    static Made Build(GameObject* canvas);
    // "ui_gift_panel" (on its own canvas) and "ui_gift_item", the templates
    // UIController and PanelGift build from.
    static void RegisterTemplates();
};

}  // namespace swish
