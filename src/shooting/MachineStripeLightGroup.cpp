/*
 * Tints a row of particle lights at start, then plays them one by one in an endless routine that
 * idles while runLight is off.
 */
#include "shooting/MachineStripeLightGroup.h"

#include "platform/engine/render/ParticleSystem.h"

namespace swish {

namespace {
ParticleSystem* LightOf(GameObject* light) {
    GameObject* ps = light ? light->FindChild("ParticleSystem") : nullptr;
    return ps ? ps->GetComponent<ParticleSystem>() : nullptr;
}
}  // namespace

void MachineStripeLightGroup::Start() {
    // The check also keeps the modulo below from dividing by zero. With 3 colours, the fourth
    // light gets the first colour again.
    if (!colors.empty())
        for (size_t i = 0; i < lights.size(); ++i)
            if (auto* ps = LightOf(lights[i].get())) ps->main.startColor = colors[i % colors.size()];
    StartRoutine(Chase());
}

Routine MachineStripeLightGroup::Chase() {
    co_await WaitSeconds(0.1f);
    while (true) {
        if (!runLight) {
            co_await WaitSeconds(0.1f);
            continue;
        }
        bool any = false;
        for (size_t i = 0; i < lights.size(); ++i) {
            // Tested per light, so switching off ends the round early; a light already being
            // waited for still plays.
            if (!runLight) break;
            co_await WaitSeconds(kStepSeconds);
            if (auto* ps = LightOf(lights[i].get())) ps->Play();
            any = true;
        }
        // A group without lights still yields each round.
        if (!any) co_await WaitSeconds(0.1f);
    }
}

}  // namespace swish
