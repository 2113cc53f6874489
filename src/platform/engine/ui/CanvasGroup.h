#pragma once
#include "platform/engine/Component.h"

namespace swish {

// Fades, locks or lets the pointer through a whole subtree of UI.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Products over the object and its ancestors (stopping after a group
    // that ignores its parents), as the UI sees them.
    static float AlphaOf(const GameObject* go);
    static bool InteractableOf(const GameObject* go);
    static bool BlocksRaycastsOf(const GameObject* go);
};

}  // namespace swish
