/*
 * Fills the hint with the level limit and, on request, loads the level scene at the highest open
 * level; levelLocked itself goes only to the event report.
 */
#include "menus/PanelLocked.h"

#include <string>

#include "ads/EventController.h"
#include "data/DataLevels.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void PanelLocked::SetLevel(int lvl) {
    levelLocked = lvl;
    std::string s = kHint;
    // Relies on kHint containing "$1$", three characters long: 12 gives "Pass Level 12 to Unlock".
    s.replace(s.find("$1$"), 3, std::to_string(lvl));
    if (Text* t = textHint.get()) t->SetText(s);
}

void PanelLocked::OnClickGoto() {
    ProfileController::lastPlayedLevel = DataLevels::getInstance().getMaxOpenLevel();
    SceneManager::Load(kLevelScene);
    EventController::openLevelViaLockedPanel(levelLocked);
}

void PanelLocked::Close() { gameObject()->SetActive(false); }

}  // namespace swish
