#pragma once
#include <functional>

namespace swish {

class GameObject;
class Image;
class InputField;
class PanelSettings;
class Slider;
class Text;

// The profile and sound settings in the game's look on a 1080 x 1920
// canvas: avatar, name and its editor, the avatar picker, the volumes.
class PanelSettingsView {
public:
    struct Made {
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
    // What a screen adds to the bottom row (none: the close alone).
    struct Extras {
        std::function<void()> rate;
        std::function<void()> moreGames;
    };

    // The panel under canvas (a new canvas when null).
    static Made Build(GameObject* canvas, const Extras& extras = {});
};

}  // namespace swish
