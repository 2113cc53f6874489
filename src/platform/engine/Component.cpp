/*
 * Connects a component to the engine's lifecycle and routine scheduler. Enabling and routine calls
 * check that the engine exists first, so without one they change at most the local flag.
 */
#include "platform/engine/Component.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace swish {

Component::~Component() { Lifecycle::Detached(this); }

void Component::SetEnabled(bool value) {
    // Setting the same value again must not notify the lifecycle twice.
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_ && Engine::Exists()) Lifecycle::EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!Engine::Exists() || !routine.handle()) return {};
    auto& s = Engine::Get().internals();
    // During shutdown the request is dropped without the warning below.
    if (s.shuttingDown) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroyed() || gameObject_->isDestroyed()) {
        // As Unity: a routine cannot start on an inactive or dying object.
        Log::Warning("Component.StartRoutine refused: " + (gameObject_ ? gameObject_->name : std::string("?")) +
                     " is inactive or destroyed");
        return {};
    }
    // The component's id marks it as owner, which is how StopAllRoutines finds its routines.
    return RoutineHandle{s.routines.Start(std::move(routine), id())};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle.valid() && Engine::Exists()) Engine::Get().internals().routines.Stop(handle.id);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().internals().routines.StopOwner(id());
}

}  // namespace swish
