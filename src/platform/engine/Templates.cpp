/*
 * Keeps named factories in one process-wide map and builds object trees from them. Instantiate
 * runs the factory between BeginBuild and EndBuild, so the tree is whole, named and parented
 * before its hooks run.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

#include <map>

namespace swish {

namespace {
std::map<std::string, Templates::Factory>& factories() {
    static auto* f = new std::map<std::string, Templates::Factory>();
    return *f;
}
}  // namespace

void Templates::Register(const std::string& name, Factory factory) { factories()[name] = std::move(factory); }

bool Templates::Exists(const std::string& name) { return factories().count(name) > 0; }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = factories().find(name);
    if (it == factories().end()) {
        Log::Error("Templates.Instantiate unknown template " + name);
        return nullptr;
    }
    // The copy stays alive even if the running factory registers its own name again, which
    // replaces the stored function.
    Factory factory = it->second;  // a factory may register others
    GameObject* g = nullptr;
    // As a scene build: an error from a factory or an Awake reaches the caller.
    Lifecycle::BeginBuild();
    try {
        g = factory(parent);
        if (g) {
            g->name = name;
            if (g->parent() != parent) g->SetParent(parent, false);
        }
    } catch (...) {
        Lifecycle::AbandonBuild();
        throw;
    }
    // Outside the try, so an error thrown in here does not also reach AbandonBuild.
    Lifecycle::EndBuild();
    return g;
}

}  // namespace swish
