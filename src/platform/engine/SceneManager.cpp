#include "platform/engine/SceneManager.h"

#include <map>

#include "platform/engine/EngineState.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {
// Builders and aliases are code, registered once per process; they are not
// reset between engines.
struct Registry {
    std::map<std::string, SceneManager::Builder> builders;
    std::map<std::string, std::string> aliases;
};
Registry& reg() {
    static auto* r = new Registry();
    return *r;
}
std::string Canonical(const std::string& name) {
    auto it = reg().aliases.find(name);
    return it == reg().aliases.end() ? name : it->second;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { reg().builders[name] = std::move(builder); }

void SceneManager::Alias(const std::string& alias, const std::string& name) { reg().aliases[alias] = name; }

bool SceneManager::Exists(const std::string& name) { return reg().builders.count(Canonical(name)) > 0; }

std::vector<std::string> SceneManager::registeredNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : reg().builders) out.push_back(n);
    return out;
}

void SceneManager::Load(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("SceneManager.Load unknown scene " + name);
        return;
    }
    auto& s = Engine::Get().internals();
    s.pendingLoad = name;
    s.hasPendingLoad = true;
}

std::shared_ptr<SceneManager::AsyncOp> SceneManager::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOp>();
    if (!Exists(name)) {
        Log::Error("SceneManager.LoadAsync unknown scene " + name);
        op->isDone = true;  // nothing will come; do not leave a waiter hanging
        return op;
    }
    auto& s = Engine::Get().internals();
    s.asyncLoads.push_back({name, op, s.frameCount});
    return op;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out;
    if (!Engine::Exists()) return out;
    auto& s = Engine::Get().internals();
    if (s.active) out.push_back(s.active.get());
    if (s.persistent) out.push_back(s.persistent.get());
    return out;
}

std::string SceneManager::activeSceneName() {
    if (!Engine::Exists()) return "";
    auto& s = Engine::Get().internals();
    return s.active ? s.active->name() : "";
}

bool SceneManager::LoadNow(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("SceneManager.LoadNow unknown scene " + name);
        return false;
    }
    auto& s = Engine::Get().internals();
    if (s.inFrame || s.buildDepth > 0 || s.hookWalks > 0) {
        Load(name);  // objects of this walk may not be freed under it
        return true;
    }
    Switch(name);
    return true;
}

void SceneManager::Switch(const std::string& name) {
    auto& s = Engine::Get().internals();
    Builder builder = reg().builders[Canonical(name)];
    // The new scene is active before the old one unloads, so objects made
    // by OnDisable/OnDestroy handlers do not vanish with the old scene.
    std::unique_ptr<Scene> old = std::move(s.active);
    s.active = std::make_unique<Scene>(name);
    if (old) {
        Lifecycle::Unload(*old);
        old.reset();
    }
    // Not a destructor guard: Awake runs inside EndBuild, and an error thrown
    // there must reach the caller rather than end the process.
    Lifecycle::BeginBuild();
    try {
        if (builder) builder();
    } catch (...) {
        Lifecycle::AbandonBuild();
        throw;
    }
    Lifecycle::EndBuild();
}

void SceneManager::SwitchIfRequested() {
    auto& s = Engine::Get().internals();
    std::string name;
    bool go = false;
    std::vector<std::shared_ptr<AsyncOp>> finished;
    if (s.hasPendingLoad) {
        name = s.pendingLoad;
        go = true;
        s.hasPendingLoad = false;
    }
    // An async load completes in the first frame after the one that asked;
    // an immediate load asked in the same frame wins over it.
    for (auto it = s.asyncLoads.begin(); it != s.asyncLoads.end();) {
        if (s.frameCount > it->requestedInFrame) {
            if (!go) {
                name = it->name;
                go = true;
            }
            finished.push_back(it->op);
            it = s.asyncLoads.erase(it);
        } else {
            it->op->progress = 0.9f;
            ++it;
        }
    }
    if (!go) return;
    Switch(name);
    for (auto& op : finished) {
        op->progress = 1;
        op->isDone = true;
    }
}

}  // namespace swish
