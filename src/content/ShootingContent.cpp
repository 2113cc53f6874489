/*
 * Registers the shooting templates, then three test scenes that differ only in machine and basket
 * set, and gives the first one to the start path as well. Each loader builds the common scene and
 * adds the test mode through the addMode hook.
 */
#include "content/ShootingContent.h"

#include "content/ShootingSceneBuilder.h"
#include "content/ShootingTestMode.h"
#include "content/StartSceneBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace swish {

namespace {
void RegisterTestScene(const std::string& name, int machineId, int setId) {
    // Everything is captured by value, because the loader runs long after this call has returned.
    SceneManager::Register(name, [name, machineId, setId] {
        // The first scene of a run goes through the start path.
        if (StartSceneBuilder::BuildIfFirst(name)) return;
        ShootingSceneOptions o;
        o.addMode = [machineId, setId](ShootingScene& s) {
            auto* m = s.controllerObject->AddComponent<ShootingTestMode>();
            m->machineId = machineId;
            m->basketsSetId = setId;
        };
        ShootingSceneBuilder::Build(o);
    });
}
}  // namespace

void ShootingContent::Register() {
    ShootingSceneBuilder::RegisterTemplates();
    RegisterTestScene(kTestScene, 1, 1);
    RegisterTestScene("shootingTest2", 2, 2);
    RegisterTestScene("shootingTest3", 3, 3);
    StartSceneBuilder::Register(kTestScene);
}

}  // namespace swish
