/*
 * Works out the fade, lock and raycast state of an object by climbing from it through its parents.
 * Disabled groups are passed over, and a group with ignoreParentGroups still counts itself before
 * ending the climb.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace swish {

// Alpha 0.5 on the object under a parent group of 0.5 gives 0.25; with no enabled group the result
// is 1.
float CanvasGroup::AlphaOf(const GameObject* go) {
    float a = 1;
    for (const GameObject* g = go; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (!cg || !cg->enabled()) continue;
        a *= cg->alpha;
        if (cg->ignoreParentGroups) break;
    }
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (!cg || !cg->enabled()) continue;
        if (!cg->interactable) return false;
        if (cg->ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (!cg || !cg->enabled()) continue;
        if (!cg->blocksRaycasts) return false;
        if (cg->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace swish
