/*
 * Ties the time scale to the layer's visibility: enabling stops time and disabling restores it, so
 * the buttons only have to hide the object.
 */
#include "scenes/BSKPauseLayer.h"

#include "scenes/GameController.h"

namespace swish {

void BSKPauseLayer::OnEnable() {
    if (auto* gc = GameController::instance.get()) gc->PauseGame();
}

void BSKPauseLayer::OnDisable() {
    if (auto* gc = GameController::instance.get()) gc->ResumeGame();
}

void BSKPauseLayer::ContinueGame() {
    if (auto* gc = GameController::instance.get()) gc->gameStatus = GameController::GameStatus::Status_Normal;
    gameObject()->SetActive(false);
}

// Leaves gameStatus as it was, unlike ContinueGame.
void BSKPauseLayer::TouchQuit() { gameObject()->SetActive(false); }

}  // namespace swish
