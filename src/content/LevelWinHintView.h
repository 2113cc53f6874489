#pragma once
#include <string>

namespace swish {

class GameObject;
class LevelWinHint;
class Text;

// The caption over the play field when a level is won, with the word for
// the stars earned under it.
class LevelWinHintView {
public:
    struct Made {
        GameObject* root = nullptr;
        LevelWinHint* hint = nullptr;  // the controller's winHint
        Text* text = nullptr;
    };

    // Hidden, under canvas (1080 x 1920 units).
    static Made Build(GameObject* canvas, const std::string& winCaption);
};

}  // namespace swish
