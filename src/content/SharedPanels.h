#pragma once
#include <functional>

namespace swish {

class CoinNode;
class GameObject;
class GemNode;
class Image;
class InputField;
class PanelGift;
class PanelSettings;
class Slider;
class Text;

// The panels and widgets many screens share, in the game's look on a
// 1080 x 1920 canvas: the gift panel, the profile and sound settings, the
// purse. Each builder returns the pieces a caller binds.
class SharedPanels {
public:
    static constexpr int kSorting = 40;  // above the mode layers, below dialogs
    static constexpr float kGiftPurseY = 700;  // under a top banner (170 high)

    struct Gift {
        GameObject* root = nullptr;  // full screen, shade and box
        PanelGift* panel = nullptr;
        GameObject* nodeItems = nullptr;
        GameObject* claimButton = nullptr;  // closes the panel
    };
    struct Settings {
        GameObject* root = nullptr;  // starts hidden
        PanelSettings* panel = nullptr;
        Image* imageProfile = nullptr;
        Text* nameText = nullptr;  // a NickName label
        InputField* inputNickname = nullptr;
        GameObject* avatarsNode = nullptr;
        GameObject* avatarsScrollView = nullptr;  // the 16 avatars, filled on the first frame
        GameObject* editNicknameNode = nullptr;
        Slider* musicSlider = nullptr;
        Slider* soundSlider = nullptr;
        GameObject* closeButton = nullptr;
    };
    struct Purse {
        GameObject* root = nullptr;
        CoinNode* coins = nullptr;  // the flying coins' target while enabled
        GemNode* gems = nullptr;
    };

    // A root canvas at kSorting.
    static GameObject* MakeCanvas();
    // A gift panel under canvas (a new canvas when null); its rewards are
    // set by the caller before its first frame (UIController::CreateGiftPanel).
    static Gift MakeGiftPanel(GameObject* canvas);
    // What a screen adds to the settings' bottom row (none: the close alone).
    struct SettingsExtras {
        std::function<void()> rate;
        std::function<void()> moreGames;
    };
    static Settings MakeSettingsPanel(GameObject* canvas, const SettingsExtras& extras = {});
    // Coins and gems in a bar at the top of canvas.
    static Purse MakePurse(GameObject* canvas);
    // "ui_gift_panel" (on its own canvas) and "ui_gift_item", the templates
    // UIController and PanelGift build from.
    static void RegisterTemplates();
};

}  // namespace swish
