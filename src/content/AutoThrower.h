#pragma once
#include <cstdint>
#include <random>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class BSKPlayerController;

// The demo thrower of --autoplay (a developer aid, never part of a normal
// run): it plays the flick input through scripted pointer gestures, aimed
// from the ball and basket positions it sees, with a seeded error like a
// decent player's.
class AutoThrower : public Component {
public:
    // Set by the app for --autoplay; the shooting scenes then carry one.
    static bool enabledForScenes;
    static uint64_t seed;

    float throwInterval = 1.4f;   // real seconds between releases
    float holdSeconds = 0.12f;    // real seconds between press and flick
    float errorHeight = 0.15f;    // sd of the release height error (world units)
    float errorSide = 0.12f;      // sd of the sideways error (world units)
    int throws = 0;

    // The release point (on the flick's depth plane) that sends a ball
    // picked at `from` into a ring at `ring`; false when out of reach.
    static bool Aim(const BSKPlayerController& shooter, Vector3 from, Vector3 ring, float mass, Vector3& release);

    void Start() override;
    void Update() override;

private:
    GameObject* ChooseBall(Vector2& screen) const;
    GameObject* ChooseRing(Vector3 from) const;
    // Where the moving baskets will have gone after `realSeconds`: their
    // sideways speed and its change, measured on the set over the last
    // frames (0 for baskets that stand still).
    void TrackBaskets(double now);
    float LeadX(float realSeconds) const;
    struct Sample {
        double t = 0;
        float x = 0;
    };
    Sample track_[3];
    int tracked_ = 0;
    double nextAt_ = 0;
    double lastUpAt_ = 0;
    Vector2 lastUp_;
    std::mt19937_64 rng_;
};

}  // namespace swish
