/*
 * Tracks enabled renderers in one process-wide list and gives out private material copies on
 * demand. OnEnable and OnDisable keep the list; All filters it into a fresh vector.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::vector<Ref<Renderer>> renderers;
ProcessStateRegistrar resetRenderers([] { renderers.clear(); });
}  // namespace

Material& Renderer::material() {
    // SetSharedMaterial clears owned_, so the next call here copies the new material.
    if (!owned_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        owned_ = true;
    }
    return *material_;
}

void Renderer::OnEnable() { renderers.emplace_back(this); }

void Renderer::OnDisable() {
    // Also sweeps out references that no longer point to a renderer.
    renderers.erase(std::remove_if(renderers.begin(), renderers.end(),
                                   [this](const Ref<Renderer>& r) { return !r || r.get() == this; }),
                    renderers.end());
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> out;
    out.reserve(renderers.size());
    for (auto& r : renderers)
        if (Renderer* p = r.get(); p && !p->isDestroyed() && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

}  // namespace swish
