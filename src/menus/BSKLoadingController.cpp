#include "menus/BSKLoadingController.h"

#include <functional>
#include <memory>

#include "menus/BSKGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void BSKLoadingController::Start() {
    Log::Info("======Start Loading======");
    StartRoutine(LoadMode());
}

Routine BSKLoadingController::LoadMode() {
    co_await WaitSeconds(kWaitSeconds);
    std::shared_ptr<SceneManager::AsyncOp> op =
        SceneManager::LoadAsync(BSKGame::playMode == BSKPlayMode::TIME ? kTimeScene : kEndlessScene);
    Log::Info("======End Loading======");
    // A named predicate: the routine may be torn down with the scene it loads.
    std::function<bool()> loaded = [op] { return !op || op->isDone; };
    co_await WaitUntil(loaded);
}

}  // namespace swish
