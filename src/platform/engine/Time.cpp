/*
 * Reads the clocks held in the engine's state and picks the one that fits the caller: deltaTime
 * and time switch to the fixed step's values while a fixed step runs. Without an engine, getters
 * fall back to neutral values such as 0, scale 1 or 60 frames per second, and setters do nothing.
 */
#include "platform/engine/Time.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/PhysicsSettings.h"

namespace swish {

namespace {
Engine::State* st() { return Engine::Exists() ? &Engine::Get().internals() : nullptr; }
}

float Time::deltaTime() {
    auto* s = st();
    if (!s) return 0;
    return s->inFixedStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::unscaledDeltaTime() { auto* s = st(); return s ? s->unscaledDeltaTime : 0; }
float Time::fixedDeltaTime() { auto* s = st(); return s ? s->fixedDeltaTime : PhysicsSettings::kFixedStep; }
float Time::timeScale() { auto* s = st(); return s ? s->timeScale : 1; }

void Time::SetTimeScale(float scale) {
    auto* s = st();
    if (!s) return;
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // negative scales.
    if (!(scale >= 0)) {
        Log::Warning("Time.SetTimeScale refused " + std::to_string(scale) + ", using 0");
        scale = 0;
    }
    s->timeScale = scale;
}

double Time::time() {
    auto* s = st();
    if (!s) return 0;
    return s->inFixedStep ? s->fixedTime : s->time;
}
double Time::unscaledTime() { auto* s = st(); return s ? s->unscaledTime : 0; }

double Time::realtimeSinceStartup() {
    auto* s = st();
    if (!s) return 0;
    // Headless time is simulated, so the machine's clock must not leak into it.
    if (Engine::Get().options().headless) return s->unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s->startedAt).count();
}

int Time::frameCount() { auto* s = st(); return s ? s->frameCount : 0; }
int Time::targetFrameRate() { auto* s = st(); return s ? s->targetFrameRate : 60; }
void Time::SetTargetFrameRate(int fps) { if (auto* s = st()) s->targetFrameRate = fps; }
bool Time::inFixedStep() { auto* s = st(); return s && s->inFixedStep; }

}  // namespace swish
