#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

class BareBulletWorld;
class PhysicsWorld;
class RigidBody;

// The scene the physics figures time (`swish --bench` and bench/): the
// game's own tray (rack, shelf, ramp, play zone, the six dead zones) and
// machine 2 with its two-basket set (rims, goal triggers, nets, boards,
// poles), built from the content templates, with balls from the ball
// templates: some resting in the rack, the others thrown at the baskets
// from the shelf and thrown again as they come back, so that none of
// them sleeps. Built in the running Engine.
class PhysicsBenchScene {
public:
    struct Options {
        int restingBalls = 6;
        int flyingBalls = 2;
        bool nets = true;
        // Step a bare Bullet copy of the solid bodies instead of the game's
        // world (the yardstick figures); throws are the same.
        bool bare = false;
    };
    explicit PhysicsBenchScene(Options options);
    PhysicsBenchScene() : PhysicsBenchScene(Options{}) {}
    ~PhysicsBenchScene();

    // One fixed step of 0.02 s: throws due, then the world's step.
    void Step();
    PhysicsWorld& world();
    BareBulletWorld* bare() { return bare_.get(); }

private:
    struct Flyer {
        RigidBody* body;
        Vector3 start;
        Vector3 velocity;
        int left;  // steps until the next throw
    };
    void Launch(Flyer& f);
    std::vector<Flyer> flyers_;
    std::unique_ptr<BareBulletWorld> bare_;
};

}  // namespace swish
