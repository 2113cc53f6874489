/*
 * Answers the back key one step at a time: the first active panel in the list's order takes the
 * press, and only with none open is HomeViews asked to leave the view.
 */
#include "menus/HomeBackKey.h"

#include "menus/HomeViewRefs.h"
#include "menus/HomeViews.h"
#include "menus/ModeEntryRefs.h"
#include "menus/PanelUpdate.h"

namespace swish {

bool HomeBackKey::Handle() {
    for (const Ref<GameObject>* p :
         {&entries_.panelComingSoon, &entries_.panelLocked, &views_.panelUpdate, &views_.panelChallenge}) {
        if (!*p || !(*p)->activeInHierarchy()) continue;
        if (p == &views_.panelUpdate) {
            if (auto* u = views_.panelUpdate->GetComponent<PanelUpdate>()) {
                // A forced update stays until the player updates.
                if (!u->isForced()) u->Close();
                // A forced update uses up the press as well, so the view behind it stays.
                return true;
            }
        }
        (*p)->SetActive(false);
        return true;
    }
    return switches_.LeaveView();
}

}  // namespace swish
