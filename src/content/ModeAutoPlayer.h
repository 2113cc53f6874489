#pragma once
#include <cstdint>
#include <random>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The panel side of --autoplay in the arcade and time attack scenes (the
// throwing is the demo thrower's): when the revive layer comes up it takes
// or declines the revive by a seeded choice, pressing the buttons through
// the UI as a finger would; on the result layer it presses home and, for a
// run of one game, ends the run.
class ModeAutoPlayer : public Component {
public:
    // Set by the app: --autoplay ends the run after the result; a benchmark
    // keeps playing.
    static bool endRunAfterResult;
    static uint64_t seed;

    Ref<GameObject> reviveLayer, reviveButton, giveUpButton;
    Ref<GameObject> overLayer, homeButton;
    Ref<GameObject> pauseButton, pauseLayer, quitButton;

    float thinkSeconds = 1.2f;    // real seconds a panel is looked at before a press
    float reviveChance = 0.5f;    // chance of taking a revive that is offered
    int maxRevives = 2;           // so that a game ends
    float adWaitSeconds = 9.0f;   // real seconds after which a revive that did not come is given up
    // Real seconds of play without a throw (every ball out of reach) after
    // which the game is ended from the pause layer, as a stuck player would.
    float stallSeconds = 20.0f;
    int revivesTaken = 0;

    void Start() override;
    void Update() override;

private:
    enum class Step { Play, ReviveShown, RevivePressed, ResultShown, Done };
    void Press(GameObject* button, double now);
    void WatchForStall(double now);
    Step step_ = Step::Play;
    double at_ = 0;
    std::mt19937_64 rng_;
    int lastShots_ = -1;
    double lastShotAt_ = 0;
};

}  // namespace swish
