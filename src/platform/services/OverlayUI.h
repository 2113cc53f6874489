#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace swish {

class GameObject;
class Text;

// Builders shared by the services' own overlays (the simulated ads and the
// rate popup), which lie below the game's UI kit.
class OverlayUI {
public:
    // A label of fontSize in a box of size box at anchored position at.
    static Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 at,
                       Vector2 box);
};

}  // namespace swish
