#include "online/ProfileController.h"

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataClock.h"
#include "data/DataStartup.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<ProfileController> ProfileController::instance;

namespace {
ProcessStateRegistrar g_reset([] { ProfileController::instance.reset(); });
}  // namespace

void ProfileController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    snapshotTime = DataClock::LocalNow();
    DontDestroyOnLoad(gameObject());
}

void ProfileController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ProfileController::Update() {
    if (!inited && BSKGameConfig::IsLoaded()) InitAfterConfigLoaded();
}

void ProfileController::InitAfterConfigLoaded() {
    if (inited) return;
    inited = true;
    if (!DBController::IsOpen()) {
        // The save could not be opened; the game is already quitting.
        Log::Error("ProfileController.InitAfterConfigLoaded no save: " + DBController::OpenError());
        return;
    }
    // A save that does not load stops the game (LoadSave says why).
    recordsLoaded_ = DataStartup::LoadSave();
}

void ProfileController::CreateProcessObjects() {
    GameObject* go = GameObject::Create("ProfileController");
    go->AddComponent<DBController>();
    go->AddComponent<TimeManager>();
    go->AddComponent<ProfileController>();
    DontDestroyOnLoad(go);
}

}  // namespace swish
