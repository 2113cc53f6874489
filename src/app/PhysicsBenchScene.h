#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

class BareBulletWorld;
class PhysicsWorld;
class RigidBody;

// The scene the physics figures time (`swish --bench` and bench/): the
// game's own tray (trough, slope, ramp, play zone, the six dead zones) and
// machine 2 with its two-basket set (rims, goal triggers, nets, boards,
// poles), built from the content templates, with balls from the ball
// templates: some laid out in the trough as the game lays them, asleep
// there, the others thrown from the player's pick points at the nearest
// basket with the game's aim and thrown again every few seconds, so that
// the thrown ones never sleep. Built in the running Engine.
class PhysicsBenchScene {
public:
    struct Options {
        int restingBalls = 6;
        int flyingBalls = 2;
        bool nets = true;
        // Also make a bare Bullet copy of the solid bodies (the yardstick
        // figures), thrown the same; Step() then steps the copy.
        bool bare = false;
    };
    explicit PhysicsBenchScene(Options options);
    PhysicsBenchScene() : PhysicsBenchScene(Options{}) {}
    ~PhysicsBenchScene();

    // One fixed step of 0.02 s: throws due, then the world's step. The
    // game's world and the bare copy keep their own throws, so that they
    // may be stepped in turns.
    void Step() { bare_ ? StepBare() : StepGame(); }
    void StepGame();
    void StepBare();
    PhysicsWorld& world();
    BareBulletWorld* bare() { return bare_.get(); }
    const std::vector<RigidBody*>& resting() const { return resting_; }
    std::vector<RigidBody*> thrown() const;
    const std::vector<Vector3>& rings() const { return rings_; }

private:
    struct Flyer {
        RigidBody* body;
        Vector3 start;
        Vector3 velocity;
        Vector3 spin;
        int left;      // steps until the next throw
        int bareLeft;  // the same in the bare copy
    };
    void Launch(Flyer& f, bool bare);
    std::vector<Flyer> flyers_;
    std::vector<RigidBody*> resting_;
    std::vector<Vector3> rings_;
    std::unique_ptr<BareBulletWorld> bare_;
};

}  // namespace swish
