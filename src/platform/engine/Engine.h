#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Input.h"

namespace swish {

// The physics world plugs in here (it is built in its own module).
class PhysicsHook {
public:
    virtual ~PhysicsHook() = default;
    virtual void Step(float dt) = 0;  // one fixed step; delivers its callbacks
};

struct EngineOptions {
    std::string dataDir;        // persistent data directory (created if missing)
    std::string assetsDir;      // "" = the project's assets/
    uint64_t seed = 1;
    bool headless = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    double frameTime = 1.0 / 60.0;  // headless: fixed real time per frame
    std::string clock;          // headless device clock start "yyyy-MM-dd HH:mm:ss"; "" = now
    // More game time than this many steps in one frame (a stall) is dropped
    // for the fixed steps rather than replayed.
    int maxFixedStepsPerFrame = 8;
};

// One per process (tests make a fresh one per case). RunFrame() runs one
// frame: input, pending Starts, fixed steps (FixedUpdate, physics), delayed
// destroys that came due, Update, routines, LateUpdate, render hook,
// end-of-frame routines, destruction, scene switch, prefs write.
// Making an Engine resets all ProcessState and seeds Random.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    static Engine& Get();
    static bool Exists();

    void RunFrame();
    void RunFrames(int n);
    void RunSeconds(double realSeconds);
    // Real frame time of the next frames (desktop passes the measured one).
    void SetFrameTime(double seconds);

    const EngineOptions& options() const { return options_; }
    ScriptedInput& script() { return script_; }
    void SetPhysics(std::unique_ptr<PhysicsHook> physics);
    PhysicsHook* physics() const { return physics_.get(); }
    void SetRenderHook(std::function<void()> hook) { render_ = std::move(hook); }
    void RequestQuit(int exitCode = 0) { quit_ = true; exitCode_ = exitCode; }
    // The code the run ends with, however it ends (quit, frame bound, window closed).
    void SetExitCode(int exitCode) { exitCode_ = exitCode; }
    bool quitRequested() const { return quit_; }
    // The front end reports the app going to the background and back; the
    // components hear of each change once (OnApplicationPause).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    int exitCode() const { return exitCode_; }

    // Scenes and templates are built whole before any hook runs.
    void BeginBuild();
    void EndBuild();

    // Fixed steps run in the last frame, and in all frames so far.
    int fixedStepsLastFrame() const;
    long long fixedStepCount() const;
    bool inFrame() const;

    // The engine's own classes reach its state through this (EngineState.h).
    struct State;
    State& internals() { return *state_; }

private:
    EngineOptions options_;
    ScriptedInput script_;
    std::unique_ptr<PhysicsHook> physics_;
    std::function<void()> render_;
    bool quit_ = false;
    bool appPaused_ = false;
    int exitCode_ = 0;
    std::unique_ptr<State> state_;
    friend class Time;
    friend class SceneManager;
    friend class GameObject;
    friend class Component;
};

}  // namespace swish
