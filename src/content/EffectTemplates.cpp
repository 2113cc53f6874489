/*
 * Registers three particle effects as named build functions and fills the list of combo pictures.
 * Each function creates an object with its template's name under the given parent, gets a textured
 * particle system from Particles and then overrides the settings that make the effect. None of the
 * effects plays by itself on creation, so the code that spawns one has to start it.
 */
#include "content/EffectTemplates.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"

namespace swish {

namespace {
// The same colour goes to the material and to the particles' start colour, so changing only one of
// them later leaves the two apart.
ParticleSystem* Particles(GameObject* o, const char* sprite, Color c) {
    auto* ps = o->AddComponent<ParticleSystem>();
    auto mat = Material::ParticleDefault();
    mat->texture = sprite;
    mat->color = c;
    ps->SetSharedMaterial(mat);
    ps->main.startColor = c;
    return ps;
}
}  // namespace

void EffectTemplates::RegisterAll() {
    // The goal widget's combo pictures, from a 2-combo up (without them it
    // would flash a blank white card over the ring).
    BSKGameConfig::comboSprites.clear();
    // Gives five names, Sprites/combo/2 to Sprites/combo/6, so a combo of n is found at index n -
    // 2. The clear above keeps a second call from doubling the list.
    for (int n = 2; n <= 6; ++n) BSKGameConfig::comboSprites.push_back("Sprites/combo/" + std::to_string(n));
    Templates::Register(kClearGoal, [](GameObject* parent) {
        GameObject* o = GameObject::Create(kClearGoal, parent);
        auto* ps = Particles(o, "Sprites/fx/star", {1.0f, 0.9f, 0.3f, 1});
        ps->main.loop = false;
        ps->main.playOnAwake = false;
        ps->main.duration = 0.6f;
        ps->main.startLifetime = 0.7f;
        ps->main.startSpeed = 2.5f;
        ps->main.startSize = 0.18f;
        ps->main.gravityModifier = 0.3f;
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        // With no steady rate, the one burst of 40 at time zero is the whole effect.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0.0f, 40}};
        ps->shape.shape = ParticleSystem::Shape::Sphere;
        ps->shape.radius = 0.4f;
        ps->endSizeFactor = 0.2f;
        return o;
    });
    Templates::Register(kCombo, [](GameObject* parent) {
        GameObject* o = GameObject::Create(kCombo, parent);
        auto* ps = Particles(o, "Sprites/fx/spark", {1.0f, 0.5f, 0.1f, 1});
        ps->main.loop = true;
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 0.8f;
        ps->main.startSpeed = 1.5f;
        ps->main.startSize = 0.15f;
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        // It loops with neither a rate nor a burst, so it emits nothing until a caller raises the
        // rate or emits particles itself.
        ps->emission.rateOverTime = 0;
        ps->shape.shape = ParticleSystem::Shape::Cone;
        ps->shape.angle = 20;
        ps->shape.radius = 0.4f;
        ps->endColor = {1, 0.2f, 0, 0};
        return o;
    });
    Templates::Register(kBallFire, [](GameObject* parent) {
        GameObject* o = GameObject::Create(kBallFire, parent);
        auto* ps = Particles(o, "Sprites/fx/spark", {1.0f, 0.45f, 0.05f, 0.9f});
        ps->main.loop = true;
        ps->main.playOnAwake = false;  // lit by the combo, not on every ball
        ps->main.startLifetime = 0.35f;
        ps->main.startSpeed = 0.3f;
        ps->main.startSize = 0.12f;
        // At 30 a second and 0.35 seconds of life, about ten flames are alive at once.
        ps->emission.rateOverTime = 30;
        ps->shape.shape = ParticleSystem::Shape::Sphere;
        ps->shape.radius = 0.08f;
        ps->endColor = {1, 0.1f, 0, 0};
        ps->endSizeFactor = 0.3f;
        return o;
    });
}

}  // namespace swish
