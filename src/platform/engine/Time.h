#pragma once

namespace swish {

// Frame clocks of the one Engine, as the game reads them.
class Time {
public:
    static float deltaTime();            // scaled frame time (fixedDeltaTime inside FixedUpdate)
    static float unscaledDeltaTime();    // real frame time
    static float fixedDeltaTime();       // 0.02 s of game time
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 pauses fixed steps and scaled waits
    static double time();                // game time since start (of the step inside FixedUpdate)
    static double unscaledTime();        // real time since start (simulated when headless)
    static double realtimeSinceStartup();
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedStep();
};

}  // namespace swish
