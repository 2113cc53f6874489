/*
 * Integrates a ball's speed and height in fixed steps, while a coroutine begun in Start logs its
 * state every five seconds.
 */
#include "app/DemoBall.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace swish {

void DemoBall::Start() { StartRoutine(Report()); }

void DemoBall::FixedUpdate() {
    // Presses are read in the fixed step, as the game's flick input does.
    if (Input::GetMouseButtonDown()) {
        velocity += kick;
        ++kicks;
    }
    float dt = Time::deltaTime();
    velocity += gravity * dt;
    Vector3 p = transform().localPosition;
    p.y += velocity * dt;
    if (p.y < 0) {
        // Mirrors the overshoot above the floor: with bounce 0.8, -0.1 becomes 0.08.
        p.y = -p.y * bounce;
        velocity = -velocity * bounce;
        // A rebound of 0.05 m/s or less becomes rest and isn't counted.
        if (velocity > 0.05f) ++bounces;
        else velocity = 0;
    }
    transform().localPosition = p;
}

Routine DemoBall::Report() {
    while (true) {
        co_await WaitSeconds(5);
        LogLine() << "DemoBall.Report t=" << Time::time() << " height=" << transform().localPosition.y
                  << " bounces=" << bounces;
    }
}

}  // namespace swish
