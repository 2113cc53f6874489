/*
 * Simulates a particle emitter. Update picks scaled or unscaled frame time and hands it to Step,
 * which ages and moves live particles, drops the expired ones, then adds new ones through Emit and
 * Spawn. Play, Stop, Pause and Simulate steer this through the playing_, emitting_ and paused_
 * flags, while time_, delayLeft_ and emitCarry_ hold the place in the current cycle. Stopping
 * emission leaves live particles running until they expire, unless they are cleared. ColorOf and
 * SizeOf work out the look from age on demand, so the stored particle keeps its start values.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace swish {

namespace {
constexpr float kGravity = 9.81f;    // m/s^2
constexpr float kSimulateStep = 1.0f / 60;  // seconds per step of Simulate()
}  // namespace

void ParticleSystem::Awake() {
    if (!material_) SetSharedMaterial(Material::ParticleDefault());
}

void ParticleSystem::Start() {
    // Settings are made after AddComponent, so play-on-awake waits for the
    // first frame the system is active; an explicit call before wins.
    if (main.playOnAwake && !controlled_) Play(false);
}

// Searches from each child rather than from this object, so this system is not in the list. The
// list already reaches down the hierarchy, so callers pass withChildren as false to avoid visiting
// a system twice.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> out;
    for (auto& ch : gameObject()->children())
        for (auto* ps : ch->GetComponentsInChildren<ParticleSystem>(true)) out.push_back(ps);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    controlled_ = true;
    if (paused_) {
        paused_ = false;
    } else if (!playing_) {
        playing_ = true;
        emitting_ = true;
        time_ = 0;
        delayLeft_ = main.startDelay;
        emitCarry_ = 0;
    }
    if (withChildren)
        for (auto* c : Children()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    controlled_ = true;
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    if (withChildren)
        for (auto* c : Children()) c->Stop(false, behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    if (playing_ || !particles_.empty()) paused_ = true;
    if (withChildren)
        for (auto* c : Children()) c->Pause(false);
}

void ParticleSystem::Clear(bool withChildren) {
    controlled_ = true;
    particles_.clear();
    if (withChildren)
        for (auto* c : Children()) c->Clear(false);
}

void ParticleSystem::Restart(bool withChildren) {
    Stop(withChildren, StopBehavior::StopEmittingAndClear);
    Play(withChildren);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (restart) {
        Stop(false, StopBehavior::StopEmittingAndClear);
        Play(false);
    } else if (!playing_) {
        Play(false);
    }
    paused_ = false;
    // Small steps keep the motion close to that of normal frames: t = 0.04 runs as two steps of
    // 1/60 s and one of about 0.0067 s.
    for (float left = t; left > 0;) {
        float dt = std::min(left, kSimulateStep);
        Step(dt);
        left -= dt;
    }
    if (withChildren)
        for (auto* c : Children()) c->Simulate(t, false, restart);
    paused_ = true;  // as Unity: a simulated system waits for Play()
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && !paused_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (auto* c : Children())
            if (c->IsAlive(false)) return true;
    return false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    Color k = Color::Lerp(Color::white(), endColor, t);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    return p.size * Mathf::LerpUnclamped(1, endSizeFactor, t);
}

float ParticleSystem::Rand01() {
    // xorshift32: effects draw from their own stream so that showing an
    // effect does not change the game's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

// An upper bound at or below lo, such as the default -1 of the maxima, means the fixed value lo
// and draws no random number.
float ParticleSystem::RandRange(float lo, float hi) { return hi > lo ? lo + (hi - lo) * Rand01() : lo; }

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    p.lifetime = std::max(0.001f, RandRange(main.startLifetime, main.startLifetimeMax));
    float speed = RandRange(main.startSpeed, main.startSpeedMax);
    p.size = RandRange(main.startSize, main.startSizeMax);
    p.color = main.startColor;
    Vector3 pos{0, 0, 0}, dir{0, 0, 1};
    switch (shape.shape) {
        case Shape::Point: break;
        case Shape::Sphere: {
            float z = RandRange(-1, 1), a = RandRange(0, 2 * Mathf::PI);
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            // The cube root fills the volume evenly; a draw of 0.125 lands at half the radius.
            pos = dir * (shape.radius * std::cbrt(Rand01()));
            break;
        }
        case Shape::Cone: {
            float a = RandRange(0, 2 * Mathf::PI), rr = shape.radius * std::sqrt(Rand01());
            pos = {rr * std::cos(a), rr * std::sin(a), 0};
            // The clamp keeps tan finite near 90 degrees.
            float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.9f) * Mathf::Deg2Rad);
            // Particles tilt more towards the rim: with radius 1 and angle 25, one starting at 0.5
            // gets 0.466 * 0.5 = 0.233, about 13 degrees. A zero radius has no rim, so the tilt is
            // random.
            float k = shape.radius > 0 ? rr / shape.radius : Rand01();
            dir = Vector3{std::cos(a) * spread * k, std::sin(a) * spread * k, 1}.normalized();
            break;
        }
        case Shape::Box:
            pos = {RandRange(-0.5f, 0.5f) * shape.boxSize.x, RandRange(-0.5f, 0.5f) * shape.boxSize.y,
                   RandRange(-0.5f, 0.5f) * shape.boxSize.z};
            break;
    }
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
    ++emittedTotal_;
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    Vector3 g = Vector3::down() * (kGravity * main.gravityModifier);
    // Local velocities need gravity in local axes, so that particles still fall down in the world
    // when the object is turned.
    if (main.simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time left over after the delay is used for emission: 0.01 s of delay and a dt
        // of 0.016 leave 0.006.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // The floor keeps the cycle loop below finite when duration is zero or negative.
    float duration = std::max(0.001f, main.duration);
    // Emission over [t0, t1) of the cycle; a loop wraps into the next cycle.
    auto emitSpan = [&](float t0, float t1) {
        if (!emission.enabled) return;
        // t1 is exclusive, so a burst fires once per cycle, and one set at duration or later does
        // not fire.
        for (auto& b : emission.bursts)
            if (b.time >= t0 && b.time < t1) Emit(b.count);
        // Fractions carry over: 10 per second at 1/60 s adds about 0.167 a step, so every sixth
        // step spawns one.
        emitCarry_ += emission.rateOverTime * (t1 - t0);
        // The slack keeps float sums of frame times from losing a particle.
        int n = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    };
    float t0 = time_, t1 = time_ + dt;
    // With duration 1, time_ 0.9 and dt 0.25, a loop emits over [0.9, 1) and then [0, 0.15).
    while (t1 >= duration) {
        emitSpan(t0, duration);
        if (!main.loop) {
            time_ = duration;
            playing_ = false;
            emitting_ = false;
            return;
        }
        t1 -= duration;
        t0 = 0;
    }
    emitSpan(t0, t1);
    time_ = t1;
}

void ParticleSystem::Update() {
    if (paused_ || (!playing_ && particles_.empty())) return;
    Step(main.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace swish
