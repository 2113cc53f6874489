/*
 * Keeps a single catalogue for the process: the first to wake registers itself and, when it has no
 * parent, outlives scene changes, while a later one destroys its own object.
 */
#include "shooting/EffectController.h"

#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<EffectController> EffectController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { EffectController::instance.reset(); });
}

void EffectController::Awake() {
    if (instance && instance.get() != this) {
        Log::Error("EffectController component is singleton, Destroying object " + gameObject()->name);
        if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

void EffectController::OnDestroy() {
    // A rejected duplicate also ends here and must not clear the reference to the live one.
    if (instance.get() == this) instance.reset();
}

}  // namespace swish
