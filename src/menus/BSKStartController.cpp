/*
 * Opens the next scene from a delayed routine, after Start has marked the assigned object to
 * outlive the scene change.
 */
#include "menus/BSKStartController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void BSKStartController::Start() {
    if (GameObject* g = gameController.get()) DontDestroyOnLoad(g);
    StartRoutine(OpenStartScene());
}

Routine BSKStartController::OpenStartScene() {
    co_await WaitSeconds(kDelaySeconds);
    SceneManager::Load(kNext);
}

}  // namespace swish
