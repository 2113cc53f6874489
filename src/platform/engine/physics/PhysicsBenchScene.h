#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

class Cloth;
class GameObject;
class PhysicsWorld;
class RigidBody;

// The scene the physics figures time (bench/ and `swish --bench`): a
// basket machine (floor, board, pole, side blocks, two baskets of 16 thin
// capsules with their goal triggers and nets, a play zone) with balls
// resting on the floor and balls flying at the baskets, relaunched as they
// land. Built in the running Engine.
class PhysicsBenchScene {
public:
    struct Options {
        int restingBalls = 6;
        int flyingBalls = 2;
        int nets = 2;
        int ballLayer = 0;  // the game's ball layer, given by the caller
    };
    explicit PhysicsBenchScene(Options options);
    PhysicsBenchScene() : PhysicsBenchScene(Options{}) {}

    // One fixed step of 0.02 s: substeps, events, nets.
    void Step();
    PhysicsWorld& world();

private:
    struct Flyer {
        RigidBody* body;
        Vector3 start;
        Vector3 velocity;
        int left;  // steps until relaunch
    };
    void Launch(Flyer& f);
    std::vector<Flyer> flyers_;
};

}  // namespace swish
