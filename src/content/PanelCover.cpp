/*
 * Deactivates the covered objects that are active and remembers them, so that closing wakes those
 * alone and leaves already hidden ones hidden.
 */
#include "content/PanelCover.h"

#include "platform/engine/GameObject.h"

namespace swish {

void PanelCover::OnEnable() {
    for (const Ref<GameObject>& o : covered)
        if (GameObject* g = o.get(); g && g->activeSelf()) {
            g->SetActive(false);
            hidden_.push_back(o);
        }
}

void PanelCover::OnDisable() {
    for (const Ref<GameObject>& o : hidden_)
        if (GameObject* g = o.get()) g->SetActive(true);
    // Emptied so the next opening records afresh.
    hidden_.clear();
}

}  // namespace swish
