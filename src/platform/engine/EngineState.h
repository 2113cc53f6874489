#pragma once
// The engine's private state, shared by the engine's own classes only.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/PhysicsSettings.h"

namespace swish {

class Component;

struct Engine::State {
    // Clocks (seconds). Game time is scaled, real time is not.
    double time = 0;
    double fixedTime = 0;  // game time of the fixed step running or last run
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = PhysicsSettings::kFixedStep;
    double fixedAccumulator = 0;
    double frameTime = 1.0 / 60.0;
    int frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    bool inFrame = false;
    int fixedStepsLastFrame = 0;
    long long fixedStepCount = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    double wallClockStart = 0;  // device clock at start, seconds since the epoch

    // Scenes: the active one, and the one of DontDestroyOnLoad objects.
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingLoad;
    bool hasPendingLoad = false;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<SceneManager::AsyncOp> op;
        int requestedInFrame = 0;
    };
    std::vector<AsyncLoad> asyncLoads;
    std::vector<std::shared_ptr<SceneManager::AsyncOp>> replacedOps;

    // Every live component, in the order they were added; destroyed ones
    // leave a null until the list is compacted.
    std::vector<Component*> components;
    size_t nullComponents = 0;
    bool startsPending = false;

    // Building a scene or template: hooks wait for the end of the build.
    int buildDepth = 0;
    std::vector<Component*> buildPending;
    int hookWalks = 0;  // walks over raw component lists in progress

    std::vector<ObjectId> destroyQueue;
    struct DelayedDestroy {
        ObjectId target;
        double at;  // game time
    };
    std::vector<DelayedDestroy> delayedDestroys;

    RoutineScheduler routines;
    std::set<std::string> missingPictures;
    std::string deviceId;
    bool shuttingDown = false;
};

}  // namespace swish
