#pragma once
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace swish {

class Button;
class GameObject;
class Image;
class RectTransform;

// The builders of every UI layout in content: rect nodes, panels, labels,
// icons and buttons, in canvas units (1080 x 1920, origin at the centre).
class UIKit {
public:
    static constexpr const char* kRounded = "Sprites/ui/rounded";
    static constexpr const char* kWhite = "Sprites/ui/white";

    static RectTransform* Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {});
    // For screens taller than 9:16. EdgeLayer: a node of the given size
    // held to its parent's top (edge 1) or bottom (edge 0); what is laid in
    // it at the usual coordinates keeps its gap to that edge. FollowHeight:
    // the rect keeps its centre and grows with its parent by what the parent
    // has over authoredParentHeight.
    static GameObject* EdgeLayer(const std::string& name, GameObject* parent, Vector2 size, float edge);
    static void FollowHeight(RectTransform* rt, float authoredParentHeight);
    // A picture in its rect; rounded panels are sliced so that their corners
    // keep their size whatever the panel's.
    static Image* Panel(const std::string& name, GameObject* parent, Vector2 size, Color color, Vector2 pos = {},
                        const char* sprite = kRounded);
    // A full-screen layer's box in the panel colour, popping in each time the
    // layer opens.
    static GameObject* PopBox(GameObject* layer, Vector2 size);
    // A picture kept in proportion that lets presses through.
    static Image* Icon(const std::string& name, GameObject* parent, const char* sprite, float size, Vector2 pos);

    struct LabelDef {
        std::string name{};
        Vector2 size{};
        Vector2 pos{};
        int fontSize = 40;
        std::string text{};
        Color color = Color::white();
        TextAnchor align = TextAnchor::MiddleCenter;
        bool bold = false;
    };
    static Text* Label(GameObject* parent, const LabelDef& def);
    // The same, positional: what the panels' many short labels use.
    static Text* Label(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, int font,
                       const std::string& text, Color color = Color::white(), bool bold = false,
                       TextAnchor align = TextAnchor::MiddleCenter);

    // A rounded panel that presses, with a caption and an optional icon at
    // its left end.
    struct ButtonDef {
        std::string name{};
        Vector2 pos{};
        Vector2 size{300, 110};
        std::string caption{};
        Color color = Color::white();
        std::function<void()> onClick{};
        const char* icon = nullptr;
        int fontSize = 46;
        float captionInset = 40;  // the caption's rect is this much narrower than the button
    };
    static Button* MakeButton(GameObject* parent, const ButtonDef& def);
    // A full-screen layer; with a shade that dims what lies under it and
    // takes the presses meant for it.
    static GameObject* Layer(const std::string& name, GameObject* parent, bool shade = true);
    // The same, built hidden: a panel's layer until its panel opens.
    static GameObject* HiddenLayer(const std::string& name, GameObject* parent, bool shade = true);
    // A panel's big bold title, centred at height y.
    static Text* PanelTitle(GameObject* parent, const std::string& name, const std::string& text, float y, Color color,
                            int size = 84);
    // Runs b after what a already does.
    static void Then(std::function<void()>& a, std::function<void()> b);

    // A button action calling a method of a component while it lives.
    template <class T>
    static std::function<void()> Call(Ref<T> target, void (T::*method)()) {
        return [target, method] {
            if (T* t = target.get()) (t->*method)();
        };
    }
};

}  // namespace swish
