/*
 * Lists the root objects of the active scene, then of the persistent one, as borrowed pointers;
 * without an engine the list is empty.
 */
#include "platform/desktop/SceneWalk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"

namespace swish {

std::vector<GameObject*> SceneWalk::Roots() {
    std::vector<GameObject*> out;
    if (!Engine::Exists()) return out;
    auto& st = Engine::Get().internals();
    for (const Scene* s : {st.active.get(), st.persistent.get()})
        if (s)
            for (const auto& r : s->roots()) out.push_back(r.get());
    return out;
}

}  // namespace swish
