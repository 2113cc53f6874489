#pragma once
#include "content/ShootingContent.h"
#include "content/ShotWatch.h"
#include "content/StartSceneBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameController.h"
#include "support/EngineFixture.h"

namespace swish {

// The test shooting scene with real physics, entered through the start path.
class ShootingSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ShootingContent::Register();
        SceneManager::LoadNow(ShootingContent::kTestScene);
        ASSERT_TRUE(RunUntil([] { return GameController::instance && GameController::instance->isPlaying; }, 600));
        RunSeconds(0.5);  // balls settle on the rack
        GameObject* o = GameObject::Create("ShotWatch");
        watch = o->AddComponent<ShotWatch>();
    }
    GameController& gc() { return *GameController::instance; }
    ShotWatch* watch = nullptr;
};

}  // namespace swish
