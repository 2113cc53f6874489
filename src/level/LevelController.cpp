#include "level/LevelController.h"

#include "platform/engine/ProcessState.h"

namespace swish {

Ref<LevelController> LevelController::instance;
std::function<void(int32_t)> LevelController::onLevelPassed;

namespace {
ProcessStateRegistrar resetLevelInstance([] {
    LevelController::instance.reset();
    LevelController::onLevelPassed = nullptr;
});
}  // namespace

LevelController::LevelController() = default;
LevelController::~LevelController() = default;

void LevelController::Awake() { instance = this; }

// Filled in with the level rules.
void LevelController::OnEnable() {}
void LevelController::OnDisable() {}
void LevelController::Start() {}
void LevelController::Update() {}
bool LevelController::OnMessage(const std::string&) { return false; }
bool LevelController::hasShooterForLevel() const { return true; }

void LevelController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

}  // namespace swish
