#pragma once
#include <functional>

namespace swish {

class Button;
class ChallengePanel;
class GameObject;
class GiftBoxNode;
class RectTransform;
class Text;

// The daily challenge panel over the home: title and close, the time left
// on the day's set, the gift box, and the scrolling list of challenge rows
// (template "ui_challenge_item", 130 units a row).
class ChallengePanelView {
public:
    static constexpr const char* kItemTemplate = "ui_challenge_item";

    struct Actions {
        std::function<void()> onClose{};  // unset: the panel closes itself
    };
    struct Made {
        GameObject* root = nullptr;  // the layer, hidden until opened
        ChallengePanel* panel = nullptr;
        GiftBoxNode* gift = nullptr;
        Button* giftButton = nullptr;
        Button* closeButton = nullptr;
        Text* cdText = nullptr;
        RectTransform* list = nullptr;
    };

    static void RegisterTemplates();
    static Made Build(GameObject* parent, const Actions& actions);
    static Made Build(GameObject* parent) { return Build(parent, Actions{}); }
};

}  // namespace swish
