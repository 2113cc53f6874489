#pragma once
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// What the mode entries show on the home when a mode cannot start: the
// locked panel with its pointing hand, and a plain card for a mode whose
// scene is not in the game. Set by the layout on the home controller.
struct ModeEntryRefs {
    Ref<GameObject> panelLocked;
    Ref<Text> lockedHint;  // the locked panel's line, "Pass Level $1$ to Unlock"
    int levelLocked = 0;   // the stage limit the locked panel shows
    Ref<Image> imagePointer;
    // The card's title says what was asked for.
    Ref<GameObject> panelComingSoon;
    Ref<Text> comingSoonTitle;
};

}  // namespace swish
