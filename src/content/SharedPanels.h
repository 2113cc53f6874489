#pragma once

namespace swish {

class CoinNode;
class GameObject;
class GemNode;

// What the panels of many screens share on a 1080 x 1920 canvas: their
// canvas and the purse. The panels themselves are built by their views
// (PanelGiftView, PanelSettingsView).
class SharedPanels {
public:
    static constexpr int kSorting = 40;  // above the mode layers, below dialogs

    struct Purse {
        GameObject* root = nullptr;
        CoinNode* coins = nullptr;  // the flying coins' target while enabled
        GemNode* gems = nullptr;
    };

    // A root canvas at kSorting.
    static GameObject* MakeCanvas();
    // Coins and gems in a bar at the top of canvas (a new canvas when null).
    static Purse MakePurse(GameObject* canvas);
};

}  // namespace swish
