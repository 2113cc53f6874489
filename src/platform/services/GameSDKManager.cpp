/*
 * Keeps one bridge object alive across scenes, created by Get on first use or adopted from a scene
 * by Awake, and records each native request by name, acting on just one of them, the quit.
 */
#include "platform/services/GameSDKManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<GameSDKManager> GameSDKManager::instance;
static ProcessStateRegistrar resetBridge([] { GameSDKManager::instance.reset(); });

GameSDKManager& GameSDKManager::Get() {
    if (GameSDKManager* m = instance.get()) return *m;
    GameObject* go = GameObject::Create("GameSDKManager");
    DontDestroyOnLoad(go);
    GameSDKManager* m = go->AddComponent<GameSDKManager>();
    instance = m;
    return *m;
}

void GameSDKManager::Awake() {
    // A duplicate removes its whole game object and leaves the registered bridge, with its
    // recorded requests, in place.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameSDKManager::CallNative(const std::string& method) {
    Log::Info("GameSDKManager.CallNative " + method);
    requests_.push_back(method);
    // The engine finishes the frame and saves before it stops.
    if (method == "exitGame" && Engine::Exists()) Engine::Get().RequestQuit(0);
}

}  // namespace swish
