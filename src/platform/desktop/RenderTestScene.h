#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class Button;
class GameObject;
class Image;
class Text;

// A known scene for the renderer's tests and benchmark: a lit ball with its
// shadow on a floor, boxes, a basket ring with a cloth net, and UI with a
// title text, a half-filled bar and a button. Colours are fixed so a
// screenshot can be checked.
class RenderTestScene {
public:
    struct Options {
        int extraPrimitives = 0;  // more lit shapes around the ball (benchmark)
        int nets = 1;
        bool fullScreenUi = false;  // a HUD over the whole screen (benchmark)
    };
    static constexpr Color kTextColor{1.0f, 0.85f, 0.0f, 1};  // title text
    static constexpr Color kFillColor{0.0f, 0.9f, 0.3f, 1};   // the half-filled bar
    static constexpr Color kPanelColor{0.08f, 0.1f, 0.25f, 1};

    Ref<GameObject> ball;
    Ref<Text> title;
    Ref<Image> bar;       // horizontal fill 0.5
    Ref<Image> barBack;   // the panel behind it
    Ref<Button> button;
    int primitives = 0;   // mesh renderers made

    static RenderTestScene Build(const Options& options);
    static RenderTestScene Build() { return Build(Options{}); }
};

}  // namespace swish
