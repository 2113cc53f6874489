/*
 * Lays out a level's collectables from its records and answers whether they are all collected.
 * CreateGlobal clears the previous set, makes each new item hidden under the container and starts
 * a PopIn routine on the runner to reveal it. MakeContainer should come first, so that the items
 * have a parent.
 */
#include "scenes/LevelCollectables.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "config/LevelDataCollect.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/Collectable.h"

namespace swish {

void LevelCollectables::MakeContainer() {
    if (!SpawnedCollects) SpawnedCollects = GameObject::Create("SpawnedCollects");
}

void LevelCollectables::CreateGlobal(const std::vector<LevelDataCollect>& collects, float machineX, Component& runner) {
    for (auto& o : globalCollectObjs)
        if (o) Destroy(o.get());
    globalCollectObjs.clear();
    size_t n = collects.size();
    for (size_t a = 0; a < n; ++a) {
        const LevelDataCollect& c = collects[a];
        std::string templ = BSKGameConfig::getLevelCollectTemplate(c.templateId);
        // A record without a usable template is skipped, but its turn in the timing below stays,
        // leaving a gap.
        if (templ.empty() || !Templates::Exists(templ)) continue;
        GameObject* item = Templates::Instantiate(templ, SpawnedCollects.get());
        // The scale applies to x and z only; height is taken as recorded, and machineX is added
        // unscaled.
        item->transform.SetPosition(
            {BSKGameConfig::unitScale * c.pos.x + machineX, c.pos.y, BSKGameConfig::unitScale * c.pos.z});
        if (auto* ci = item->GetComponent<Collectable>()) ci->SetUp(c.templateId, c.score);
        globalCollectObjs.push_back(item);
        item->SetActive(false);
        // With 4 records the delays are 0.5, 1.0, 1.5 and 2.0 s; the last always stays below 2.5
        // s.
        runner.StartRoutine(PopIn(item, 2.0f / static_cast<float>(n) * static_cast<float>(a) + 0.5f));
    }
}

Routine LevelCollectables::PopIn(Ref<GameObject> item, float delay) {
    co_await WaitSeconds(delay);
    // The item may have been destroyed during the delay, for instance by another CreateGlobal.
    if (item) item->SetActive(true);
}

bool LevelCollectables::isCompleted(bool global) const {
    for (auto& o : global ? globalCollectObjs : collectObjs) {
        auto* ci = o ? o->GetComponent<Collectable>() : nullptr;
        // Destroyed items and those without a Collectable do not hold up completion.
        if (ci && !ci->isCollected()) return false;
    }
    return true;
}

}  // namespace swish
