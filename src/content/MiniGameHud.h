#pragma once
#include <functional>
#include <string>

namespace swish {

class Button;
class GameObject;
class Text;

// The in-play UI every mini game shares: the top bar with the game's name,
// the big score and two side figures, the goal line at the bottom, the
// replay offer (a rewarded ad) and the result layer that leads home.
class MiniGameHud {
public:
    struct Texts {
        std::string title;
        std::string goal;       // the bottom line: what to do
        std::string leftCaption, rightCaption;
    };
    struct Actions {
        std::function<void()> home, watchAd;
    };
    struct Made {
        GameObject* canvas = nullptr;
        Text* score = nullptr;
        Text* left = nullptr;   // e.g. balls left
        Text* right = nullptr;  // e.g. time, hint
        Text* goal = nullptr;
        GameObject* offer = nullptr;
        GameObject* adMissing = nullptr;
        GameObject* result = nullptr;
        Text* resultTitle = nullptr;
        Text* resultScore = nullptr;
        Text* resultPrize = nullptr;
        Button* homeButton = nullptr;
        Button* watchButton = nullptr;
        Button* offerHomeButton = nullptr;
        Button* resultHomeButton = nullptr;
    };

    static Made Build(const Texts& texts, const Actions& actions);
    // Puts a label the scene adds on the canvas under the offer and result
    // layers, and lets presses through it.
    static void AddUnderPanels(const Made& made, GameObject* o);
    // Lets presses through o and everything under it: labels over the play
    // field must not eat a tap or the start of a flick.
    static void PassThrough(GameObject* o);
    // A short line ("+100") that rises and fades over the play.
    static void Popup(GameObject* canvas, const std::string& text, float y);
};

}  // namespace swish
