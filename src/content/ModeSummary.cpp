/*
 * Copies the score figures of the GameController on its own object into statics, at start and
 * again after each frame's updates, so they outlive the scene. The registrar's function puts those
 * statics back to their defaults.
 */
#include "content/ModeSummary.h"

#include "data/DataPlayer.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"

namespace swish {

ModeSummary::Figures ModeSummary::last;
bool ModeSummary::haveCoinsBefore = false;
int64_t ModeSummary::coinsBefore = 0;

namespace {
ProcessStateRegistrar resetSummary([] {
    ModeSummary::last = {};
    ModeSummary::haveCoinsBefore = false;
    ModeSummary::coinsBefore = 0;
});
}  // namespace

void ModeSummary::Start() {
    // A second mode game finds the flag set and keeps the balance from before the first one.
    if (!haveCoinsBefore) {
        haveCoinsBefore = true;
        coinsBefore = DataPlayer::getInstance().NumCoin();
    }
    Capture();
}

void ModeSummary::LateUpdate() { Capture(); }

void ModeSummary::Capture() {
    auto* gc = gameObject()->GetComponent<GameController>();
    if (!gc) return;
    last.valid = true;
    last.scene = SceneManager::activeSceneName();
    last.mode = gc->levelCode;
    last.score = gc->score;
    last.shots = gc->shootCount;
    last.goals = gc->fieldGoalCount;
    last.clean = gc->numClear;
    last.maxCombo = gc->maxCombo;
    last.revives = gc->reviveNum;
}

}  // namespace swish
