/*
 * Opens the pause layer and moves normal play into Status_Pause; resuming hides the layer and sets
 * the time scale back to the configured play speed, not to a fixed 1.
 */
#include "scenes/GameUIController.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/Time.h"
#include "scenes/GameController.h"

namespace swish {

void GameUIController::PauseBtnCallback() {
    auto* gc = GameController::instance.get();
    if (!gc || gc->gameStatus != GameController::GameStatus::Status_Normal) return;
    if (pauseLayer) pauseLayer->SetActive(true);
    gc->gameStatus = GameController::GameStatus::Status_Pause;
}

void GameUIController::resume() {
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    if (pauseLayer) pauseLayer->SetActive(false);
}

}  // namespace swish
