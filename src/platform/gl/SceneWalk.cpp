/*
 * Gathers raw, non-owning pointers to the root objects of each loaded scene into a new vector,
 * empty when no Engine exists.
 */
#include "platform/gl/SceneWalk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace swish {

std::vector<GameObject*> SceneWalk::Roots() {
    std::vector<GameObject*> out;
    if (!Engine::Exists()) return out;
    for (const Scene* s : SceneManager::loadedScenes())
        if (s)
            for (const auto& r : s->roots()) out.push_back(r.get());
    return out;
}

}  // namespace swish
