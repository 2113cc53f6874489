/*
 * Owns the engine's lifetime and drives each frame through its fixed order of phases. The
 * constructor publishes the single instance, resets process-wide state and opens the log and
 * preferences; the destructor undoes this in an order that lets component hooks still use them.
 * RunFrame advances the clocks, then hands control to Lifecycle, the physics hook, the routines
 * and the render hook, all sharing State. RunFrames and RunSeconds simply repeat it.
 */
#include "platform/engine/Engine.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/engine/Component.h"
#include "platform/engine/Device.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace swish {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), state_(std::make_unique<State>()) {
    if (current) {
        std::fprintf(stderr, "Engine: a second Engine was created while one exists\n");
        std::abort();
    }
    current = this;
    // Must come before the seeding, log and preferences below, or it could wipe what they set up.
    ProcessState::ResetAll();
    auto& s = *state_;
    s.active = std::make_unique<Scene>("");
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    s.frameTime = options_.frameTime > 0 ? options_.frameTime : 1.0 / 60.0;
    // The cap is tested with ==, so 0 would stop every fixed step and a negative value would never
    // match, leaving no cap.
    if (options_.maxFixedStepsPerFrame < 1) options_.maxFixedStepsPerFrame = 1;
    Random::InitState(options_.seed);

    // Stored back into the options so that Device::persistentDataPath gives the same directory. It
    // must exist before the log and preferences are opened in it.
    if (options_.dataDir.empty()) options_.dataDir = Device::defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) Log::Error("Engine.Start cannot create data directory " + options_.dataDir + ": " + ec.message());
    Log::SetFile(options_.dataDir + "/swish.log");

    if (!options_.clock.empty()) {
        if (!Device::ParseDateTime(options_.clock, s.wallClockStart)) {
            Log::Error("Engine.Start bad clock \"" + options_.clock + "\", using now");
            s.wallClockStart = static_cast<double>(std::time(nullptr));
        }
    } else {
        s.wallClockStart = static_cast<double>(std::time(nullptr));
    }
    PlayerPrefs::Open(options_.dataDir);
}

Engine::~Engine() {
    auto& s = *state_;
    s.shuttingDown = true;
    s.routines.Clear();
    // Every active component hears OnDisable/OnDestroy, so handlers on
    // buses and class lists go away with their objects.
    if (s.active) Lifecycle::Unload(*s.active);
    if (s.persistent) Lifecycle::Unload(*s.persistent);
    s.active.reset();
    s.persistent.reset();
    // Cleared again because the OnDisable and OnDestroy hooks just run may have started new
    // routines.
    s.routines.Clear();
    PlayerPrefs::Close();
    Log::SetFile("");
    ProcessState::ResetAll();
    // Cleared last, so hooks run during the unloads can still call Engine::Get().
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no Engine exists");
    // Repeats the assert's test for builds with NDEBUG, where assert vanishes.
    if (!current) {
        std::fprintf(stderr, "Engine::Get: no Engine exists\n");
        std::abort();
    }
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::SetFrameTime(double seconds) {
    // Keeps frameTime above zero, which RunSeconds relies on when it divides by it.
    if (seconds > 0) state_->frameTime = seconds;
}

void Engine::SetPhysics(std::unique_ptr<PhysicsHook> physics) { physics_ = std::move(physics); }

int Engine::fixedStepsLastFrame() const { return state_->fixedStepsLastFrame; }
long long Engine::fixedStepCount() const { return state_->fixedStepCount; }
bool Engine::inFrame() const { return state_->inFrame; }

void Engine::BeginBuild() { Lifecycle::BeginBuild(); }
void Engine::EndBuild() { Lifecycle::EndBuild(); }

void Engine::RunFrame() {
    auto& s = *state_;
    assert(!s.inFrame && "RunFrame called from inside a frame");
    if (s.inFrame) return;
    s.inFrame = true;
    // Resets both flags on every way out, including an exception from a hook; otherwise later
    // frames would be refused as nested.
    struct FrameGuard {
        State& s;
        ~FrameGuard() { s.inFrame = false; s.inFixedStep = false; }
    } guard{s};

    ++s.frameCount;
    s.unscaledDeltaTime = static_cast<float>(s.frameTime);
    s.deltaTime = static_cast<float>(s.frameTime * s.timeScale);
    s.unscaledTime += s.frameTime;
    s.time += s.frameTime * s.timeScale;

    // Input.
    script_.Pump(s.unscaledTime);
    Input::BeginFrame();
    Lifecycle::RunStarts();

    // Fixed steps of game time: none while paused, at most a few per frame
    // (the rest of a long frame is dropped rather than replayed).
    s.fixedAccumulator += s.frameTime * s.timeScale;
    const double step = s.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over. The 1e-9 keeps
    // rounding error from pushing a due step into the next frame.
    while (s.fixedAccumulator + 1e-9 >= step) {
        if (steps == options_.maxFixedStepsPerFrame) {
            // With a cap of 8, a 0.25 frame runs 0.16 of steps and leaves 0.09; fmod keeps 0.01
            // and drops 0.08. fixedTime then jumps forward to stay that 0.01 behind time.
            s.fixedAccumulator = std::fmod(s.fixedAccumulator, step);
            s.fixedTime = s.time - s.fixedAccumulator;
            break;
        }
        s.fixedAccumulator -= step;
        s.fixedTime += step;
        ++steps;
        // Components created by the previous step get their Start before their first FixedUpdate.
        Lifecycle::RunStarts();
        s.inFixedStep = true;
        Lifecycle::RunFixedUpdate();
        if (physics_) physics_->Step(s.fixedDeltaTime);
        s.inFixedStep = false;
    }
    // The tolerance above can let a step run slightly early and leave a tiny negative remainder.
    if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;
    s.fixedStepsLastFrame = steps;
    s.fixedStepCount += steps;
    Input::EndFixedSteps(steps > 0);

    Lifecycle::RunDelayedDestroys();
    Lifecycle::RunStarts();
    Lifecycle::RunUpdate();
    s.routines.Run(RoutineScheduler::Pass::Frame);
    Lifecycle::RunLateUpdate();
    if (render_) render_();
    s.routines.Run(RoutineScheduler::Pass::EndOfFrame);
    // Destroyed objects are flushed only after the last hooks and routines of the frame, and the
    // scene switches after that, so neither happens in the middle of a pass. Preferences go last
    // to catch changes made by the switch too.
    Lifecycle::FlushDestroyed();
    SceneManager::SwitchIfRequested();
    PlayerPrefs::SaveIfChanged();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    // Set before the hooks run, so a component asking applicationPaused() sees the new value.
    appPaused_ = paused;
    Lifecycle::RunApplicationPause(paused);
}

void Engine::RunFrames(int n) {
    // A quit requested during a frame lets that frame finish and stops the next.
    for (int i = 0; i < n && !quit_; ++i) RunFrame();
}

void Engine::RunSeconds(double realSeconds) {
    if (realSeconds <= 0) return;
    // Rounds to whole frames, since a plain cast could turn 119.999 into 119. At 1/60 per frame, 2
    // seconds give 120 frames, while 0.005 gives none.
    RunFrames(static_cast<int>(std::llround(realSeconds / state_->frameTime)));
}

}  // namespace swish
