/*
 * Builds the wait descriptions that co_await stores in a routine's promise for the scheduler to
 * poll. Timed waits fix their deadline when called: WaitSeconds(0.5) at game time 10 ends at 10.5.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/Time.h"

namespace swish {

using Kind = Routine::Wait::Kind;

bool RoutineHandle::Done() const {
    if (id == 0 || !Engine::Exists()) return true;
    return Engine::Get().internals().routines.Done(id);
}

detail::WaitAwaiter WaitSeconds(float seconds) { return {{Kind::GameTime, Time::time() + seconds, {}}}; }

detail::WaitAwaiter WaitRealtime(float seconds) { return {{Kind::RealTime, Time::unscaledTime() + seconds, {}}}; }

detail::WaitAwaiter WaitNextFrame() { return {{Kind::NextFrame, 0, {}}}; }

detail::WaitAwaiter WaitEndOfFrame() { return {{Kind::EndOfFrame, 0, {}}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{Kind::Until, 0, std::move(predicate)}};
}

// An empty function counts as done. The test must run before done is moved into the wait.
detail::WaitAwaiter WaitExternal(std::function<bool()> done) {
    // Already finished: go on without suspending.
    bool ready = !done || done();
    return {{Kind::External, 0, std::move(done)}, ready};
}

}  // namespace swish
