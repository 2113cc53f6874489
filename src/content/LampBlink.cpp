/*
 * Restarts a clock when enabled and shows the renderers during the first half of each period, 0 to
 * 0.3 of 0.6 seconds.
 */
#include "content/LampBlink.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Renderer.h"

namespace swish {

void LampBlink::OnEnable() {
    t_ = 0;
    Show(true);
}

void LampBlink::Update() {
    t_ += Time::unscaledDeltaTime();
    // A period of zero or less stays lit and never reaches fmod.
    Show(period <= 0 || std::fmod(t_, period) < period / 2);
}

void LampBlink::Show(bool on) {
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        if (r->enabled() != on) r->SetEnabled(on);
}

}  // namespace swish
