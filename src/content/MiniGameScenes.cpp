/*
 * Gives the scene manager a build function for each mini game, to be run when that scene is
 * loaded.
 */
#include "content/MiniGameScenes.h"

#include <functional>
#include <string>

#include "content/DropBallScene.h"
#include "content/LuckyShotScene.h"
#include "content/PinballScene.h"
#include "content/StartSceneBuilder.h"
#include "menus/SceneMap.h"
#include "platform/engine/SceneManager.h"

namespace swish {

namespace {
// The lambda keeps copies of name and build, as it outlives this call. When the start path reports
// true, the plain build is skipped.
void Add(const std::string& name, std::function<void()> build) {
    SceneManager::Register(name, [name, build] {
        // A first scene of the run goes through the start path.
        if (StartSceneBuilder::BuildIfFirst(name)) return;
        build();
    });
}
}  // namespace

void MiniGameScenes::Register() {
    Add(SceneMap::kDropball, [] { DropBallScene::Build(); });
    Add(SceneMap::kPinball, [] { PinballScene::Build(); });
    Add(SceneMap::kLuckyshot, [] { LuckyShotScene::Build(); });
    SceneMap::InstallAliases();
}

}  // namespace swish
