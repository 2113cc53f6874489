#pragma once
#include <cstdint>

namespace swish {

class Component;
class GameController;
struct LevelPlayState;
struct LevelSceneRefs;

// The level's time or miss limit: the clock, the misses left, the blocks
// and the machine's display that show them, and the game controller's
// throw gate that a used-up limit closes.
class LevelLimits {
public:
    LevelLimits(Component& host, LevelPlayState& play, LevelSceneRefs& scene)
        : host_(host), play_(play), scene_(scene) {}

    // A new play's clock starts with nothing carried.
    void ResetClock() { timeCarryMs_ = 0; }
    // One frame of a time-limited level in play; true when its time has run
    // out (the clock then reads 0 and the gate is shut).
    bool Tick();
    void ShowTime(int32_t seconds);
    // The misses left on the counter and, for a miss limit, on the machine.
    void UpdateBallsCount();
    // No new throw may start until a revive or a clean goal gives some back.
    bool LimitUsedUp() const;
    void RefreshThrowGate();

private:
    GameController* gc() const;

    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    // Carried below 1 ms between frames, so the clock loses nothing.
    double timeCarryMs_ = 0;
};

}  // namespace swish
