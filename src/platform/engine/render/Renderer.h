#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/render/Material.h"

namespace swish {

// Base of what draws in the world. sharedMaterial() may be shared with other
// renderers; material() gives this renderer its own copy on first use (as
// Unity's renderer.material), so a change stays on this one.
class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); owned_ = false; }
    Material& material();
    // Enabled and active; the drawer also tests the object's layer against
    // the camera's cullingMask.
    bool visible() const { return isActiveAndEnabled(); }
    int sortingOrder = 0;
    bool castShadows = true;

    // Enabled renderers of active objects, in the order they were enabled
    // (what the desktop draws; filter by type with dynamic_cast).
    static std::vector<Renderer*> All();

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::shared_ptr<Material> material_;
    bool owned_ = false;
};

}  // namespace swish
