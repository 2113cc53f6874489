#include "platform/engine/render/Renderer.h"

namespace swish {

Material& Renderer::material() {
    if (!owned_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        owned_ = true;
    }
    return *material_;
}

}  // namespace swish
