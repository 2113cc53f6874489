#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Renderer.h"

namespace swish {

// A light particle emitter simulated on the engine's frame (game time).
// Play/Stop/Clear/Restart act on the child particle systems too, as the
// effects are built as a parent with children. Particles are exposed for
// drawing: positions are in world space for World simulation and in the
// system's local space for Local (draw them through its transform).
class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Point, Sphere, Cone, Box };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5;         // seconds of one cycle
        bool loop = true;
        bool playOnAwake = true;    // plays on its first active frame
        float startDelay = 0;
        float startLifetime = 5;    // seconds
        float startLifetimeMax = -1;  // > startLifetime: random between
        float startSpeed = 5;
        float startSpeedMax = -1;
        float startSize = 1;
        float startSizeMax = -1;
        Color startColor = Color::white();
        float gravityModifier = 0;  // times 9.81 down
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool unscaledTime = false;
    };
    struct Burst {
        float time = 0;   // seconds into the cycle
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;    // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        Shape shape = Shape::Cone;
        float angle = 25;           // cone half angle, degrees
        float radius = 1;
        Vector3 boxSize{1, 1, 1};
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    Color endColor = Color::white();  // colour over life: multiplies towards this
    float endSizeFactor = 1;          // size over life: 1 -> this

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Clear and play from the start (the game's "restart its particles").
    void Restart(bool withChildren = true);
    // Advances the simulation by t seconds at once (restart: from the start).
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // True while it or a child has particles or is playing.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    int emittedTotal() const { return emittedTotal_; }
    // Visual colour and size of a particle now (over-life blends applied).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Children() const;
    void Step(float dt);
    void Spawn();
    float Rand01();
    float RandRange(float lo, float hi);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;             // into the current cycle, after the delay
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    int emittedTotal_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
    bool controlled_ = false;  // Play/Stop/Clear called by code
};

}  // namespace swish
