#pragma once
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace swish {

// Surface look of a renderer. A plain value: copy it to make a variant, or
// hand one shared_ptr to several renderers so a change shows on all of them.
class Material {
public:
    enum class Blend { Opaque, Transparent, Additive };

    std::string name;
    Color color = Color::white();
    std::string texture;            // picture path, "" = none
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    Color emission = Color::black();
    float smoothness = 0.5f;
    float metallic = 0;
    Blend blend = Blend::Opaque;
    bool unlit = false;             // ignore lights (particles, lines)

    Material() = default;
    explicit Material(std::string n, Color c = Color::white()) : name(std::move(n)), color(c) {}
    static std::shared_ptr<Material> Create(std::string name, Color c = Color::white());
    // A new shared copy (Unity's new Material(other)).
    static std::shared_ptr<Material> CopyOf(const Material& other);
    // Alpha-blended, unlit material for particles and lines.
    static std::shared_ptr<Material> ParticleDefault();
};

}  // namespace swish
