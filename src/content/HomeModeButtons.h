#pragma once
#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"
#include "platform/engine/Math.h"

namespace swish {

class Button;
class ButtonHome;
class ButtonMiniGame;
class GameObject;
class Image;
class PanelLocked;
class PanelUpdate;

// The home screen's mode buttons and the panels around them, on the
// 1080 x 1920 canvas. Each builder returns what it made; the buttons reach
// the home through HomeEntry, bound by the home controller.
class HomeModeButtons {
public:
    static constexpr Vector2 kButtonSize{480, 300};

    struct SingleButton {
        GameObject* root = nullptr;
        ButtonHome* button = nullptr;
        Button* press = nullptr;      // the face: OnClick
        Button* lockPress = nullptr;  // the lock overlay: ShowLockHint
    };
    struct MiniButton {
        GameObject* root = nullptr;
        ButtonMiniGame* button = nullptr;
        Button* press = nullptr;
    };
    struct Locked {
        GameObject* root = nullptr;  // hidden
        PanelLocked* panel = nullptr;
        Button* gotoButton = nullptr;
        Button* closeButton = nullptr;
        Image* pointer = nullptr;  // the hand over the go-to button, clear until shown
    };
    struct Update {
        GameObject* root = nullptr;  // hidden
        PanelUpdate* panel = nullptr;
        Button* updateButton = nullptr;
        Button* closeButton = nullptr;
    };

    static SingleButton MakeSingleModeButton(GameObject* parent, Vector2 pos, SingleMode mode);
    static MiniButton MakeMiniGameButton(GameObject* parent, Vector2 pos, MiniGameMode code);
    static Locked MakeLockedPanel(GameObject* canvas);
    static Update MakeUpdatePanel(GameObject* canvas);

    static const char* Title(SingleMode mode);
    static const char* Title(MiniGameMode code);
};

}  // namespace swish
