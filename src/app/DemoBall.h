#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The demo scene's ball: falls under gravity in fixed steps, bounces on the
// floor, and is kicked up again by a press of the pointer.
class DemoBall : public Component {
public:
    float gravity = -9.81f;  // m/s^2
    float bounce = 0.8f;     // share of speed kept at each bounce
    float kick = 6.0f;       // m/s upwards per press
    float velocity = 0;      // m/s
    int bounces = 0;
    int kicks = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    Routine Report();
};

}  // namespace swish
