/*
 * Hides the machine's best and limit texts, once at Start for a machine already standing and again
 * on each OnMachineReplace while enabled, leaving the score text alone.
 */
#include "content/LevelScoreboard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BasketMachine.h"

namespace swish {

void LevelScoreboard::OnEnable() {
    if (auto* gc = GameController::instance.get()) gc->OnMachineReplace.Add(this, &LevelScoreboard::OnMachineReplace);
}

void LevelScoreboard::OnDisable() {
    if (auto* gc = GameController::instance.get())
        gc->OnMachineReplace.Remove(this, &LevelScoreboard::OnMachineReplace);
}

void LevelScoreboard::Start() { OnMachineReplace(); }

void LevelScoreboard::OnMachineReplace() {
    auto* gc = GameController::instance.get();
    BasketMachine* m = gc ? gc->Machine() : nullptr;
    if (!m) return;
    for (Text* t : {m->bestText.get(), m->limitTitle.get(), m->timeText.get()})
        if (t) t->gameObject()->SetActive(false);
    // The caption is looked up by its object name, so renaming "bestTitle" in the machine template
    // would leave it showing.
    if (GameObject* caption = m->gameObject()->FindInDescendants("bestTitle")) caption->SetActive(false);
}

}  // namespace swish
