#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace swish {

// A loaded scene: its root objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend class Lifecycle;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes are built by builder functions registered by name (content code).
// Building happens whole before any hook runs.
class SceneManager {
public:
    using Builder = std::function<void()>;  // creates the scene's objects
    static void Register(const std::string& name, Builder builder);
    static void Alias(const std::string& alias, const std::string& name);
    static bool Exists(const std::string& name);
    static void Load(const std::string& name);       // at the end of this frame
    struct AsyncOp { bool isDone = false; float progress = 0; };
    static std::shared_ptr<AsyncOp> LoadAsync(const std::string& name);  // completes in a later frame
    static std::string activeSceneName();
    // Builds the scene at once: for start-up and tests, between frames only
    // (inside a frame, a build or a hook it falls back to Load). False for an
    // unknown name.
    static bool LoadNow(const std::string& name);
    static std::vector<std::string> registeredNames();
    // The active scene, then the scene of DontDestroyOnLoad objects (for
    // walks over everything loaded: drawing, physics).
    static std::vector<Scene*> loadedScenes();

private:
    friend class Engine;
    static void Switch(const std::string& name);
    static void SwitchIfRequested();  // end of frame
};

// Templates: named factories of object trees. Instantiate builds a fresh copy
// named after the template, runs its hooks once the whole copy exists.
class Templates {
public:
    using Factory = std::function<GameObject*(GameObject* parent)>;
    static void Register(const std::string& name, Factory factory);
    static bool Exists(const std::string& name);
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace swish
