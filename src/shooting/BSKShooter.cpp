#include "foundation/Const.h"
#include "shooting/BSKShooter.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/ParticleSystem.h"
#include "shooting/BSKBall.h"
#include "shooting/EffectController.h"

namespace swish {

int32_t BSKShooter::ballId = 1;

namespace {
ProcessStateRegistrar resetCounter([] { BSKShooter::ballId = 1; });
}

Quaternion BSKShooter::GetRandomRot() {
    float x = static_cast<float>(Random::Range(0, 360));
    float y = static_cast<float>(Random::Range(0, 360));
    float z = static_cast<float>(Random::Range(0, 360));
    return Quaternion::Euler(x, y, z);
}

GameObject* BSKShooter::createBall(const std::string& templateName) {
    if (templateName.empty() || !Templates::Exists(templateName)) return nullptr;
    GameObject* ball = Templates::Instantiate(templateName);
    if (auto* b = ball->GetComponent<BSKBall>()) b->ballId = ballId++;
    ball->SetParent(nullptr);
    ball->layer = Const::LAYER_MASK_BALL;
    ball->transform.SetRotation(GetRandomRot());
    ball->transform.localScale = Vector3::one() * BSKGameConfig::unitScale;
    if (auto* rb = ball->GetComponent<RigidBody>()) rb->SetKinematic(false);
    ball->name = templateName;

    auto* fx = EffectController::instance.get();
    if (fx && !fx->ballFire.empty() && Templates::Exists(fx->ballFire)) {
        for (const char* n : {"combo_fire", "tail_fire"}) {
            GameObject* f = Templates::Instantiate(fx->ballFire, ball);
            f->name = n;
            f->transform.localPosition = Vector3::zero();
            if (std::string(n) == "tail_fire")
                for (auto* ps : f->GetComponentsInChildren<ParticleSystem>(true))
                    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        }
    }
    return ball;
}

}  // namespace swish
