/*
 * Checks that a scene exists before loading it, so an unknown name leaves the current scene
 * running and returns false to the caller.
 */
#include "menus/SceneMap.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void SceneMap::InstallAliases() { SceneManager::Alias(kLuckyShotAlias, kLuckyshot); }

bool SceneMap::Load(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log::Warning("SceneMap.Load " + name + " is not part of this build");
        return false;
    }
    SceneManager::Load(name);
    return true;
}

}  // namespace swish
