/*
 * Ages a line towards the end of its lifetime and works out its colour, width and world points on
 * request, with age_ driving both the fade and the removal.
 */
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace swish {

void LineRenderer::Awake() {
    if (!material_) SetSharedMaterial(Material::ParticleDefault());
}

void LineRenderer::Update() {
    // Without a lifetime the age stays at 0.
    if (lifetime <= 0) return;
    age_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (age_ >= lifetime && !gameObject()->isDestroyed()) Destroy(gameObject());
}

float LineRenderer::fadeFactor() const {
    if (lifetime <= 0 || fadeTime <= 0) return 1;
    // With lifetime 3, fadeTime 1 and age 2.75, 0.25 s is left and alpha is scaled by 0.25; past
    // the end it stays at 0.
    float left = lifetime - age_;
    if (left >= fadeTime) return 1;
    return std::max(0.0f, left / fadeTime);
}

Color LineRenderer::ColorAt(float t) const {
    Color c = Color::Lerp(startColor, endColor, t);
    c.a *= fadeFactor();
    return c;
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace swish
