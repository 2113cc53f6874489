/*
 * Builds materials under shared_ptr; each factory returns a new object, so editing one result
 * leaves the others alone.
 */
#include "platform/engine/render/Material.h"

namespace swish {

std::shared_ptr<Material> Material::Create(std::string name, Color c) {
    return std::make_shared<Material>(std::move(name), c);
}

std::shared_ptr<Material> Material::CopyOf(const Material& other) { return std::make_shared<Material>(other); }

std::shared_ptr<Material> Material::ParticleDefault() {
    // The omitted colour defaults to white.
    auto m = std::make_shared<Material>("Particles/AlphaBlended");
    m->blend = Blend::Transparent;
    m->unlit = true;
    return m;
}

}  // namespace swish
