#pragma once
#include <functional>

namespace swish {

class Button;
class GameObject;
class PanelGetBooster;

// The booster panel on a canvas of 1080 x 1920 units: the packs to buy
// with gems, one free for a video, and the hint when no video is ready.
class PanelGetBoosterView {
public:
    static constexpr const char* kPackTemplate = "booster_pack_item";

    struct Made {
        GameObject* root = nullptr;  // hidden; PanelGetBooster sits on it
        PanelGetBooster* panel = nullptr;
        GameObject* itemsNode = nullptr;
        Button* watchAdButton = nullptr;
        Button* closeButton = nullptr;
        GameObject* loadingHint = nullptr;
    };

    // The pack entry's template.
    static void RegisterTemplates();
    // closeBooster: run after the panel's own close (ClosePanelGetBooster).
    static Made Build(GameObject* canvas, const std::function<void()>& closeBooster);
};

}  // namespace swish
