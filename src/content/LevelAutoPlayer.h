#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class LevelController;

// The panel side of --autoplay in "GameLevel" (the throwing is the demo
// thrower's): it presses through the home, the start panel (a booster by
// a seeded choice), the revive panel (revive or give up by a seeded
// choice) and the result panels as a finger would, playing a range of
// levels, retrying a failed level a few times before moving on, and
// keeps what each level gave for the run's summary.
class LevelAutoPlayer : public Component {
public:
    struct LevelRun {
        int level = 0;
        bool skipped = false;  // no shooter for its play mode yet
        bool passed = false;
        int stars = 0, score = 0, goals = 0, clean = 0, maxCombo = 0, gems = 0, revives = 0, attempts = 0;
    };

    // The run: levels from..to, each tried up to `attempts` times. from 0:
    // one level (the one the scene opens on), then the run ends.
    static int from, to, attempts;
    static uint64_t seed;
    static bool endRunAtEnd;  // quit the engine when the range is done
    static bool holdHome;     // another bot is using the home: leave its Play alone
    static std::vector<LevelRun> results;
    // The level the next scene should open on while a range is running
    // (0: the scene's own choice).
    static int LevelToOpen();

    // The buttons pressed (set by the scene).
    Ref<GameObject> homeUI, homePlayButton;
    Ref<GameObject> startPanel, startPlayButton, boosterPanel, boosterCloseButton;
    Ref<GameObject> boosterRow;  // the start panel's booster buttons are its children
    Ref<GameObject> revivePanel, reviveGemButton, reviveAdButton, giveUpButton;
    Ref<GameObject> winPanel, nextButton, winHomeButton;
    Ref<GameObject> failPanel, restartButton, failHomeButton;
    Ref<GameObject> pauseButton, pausePanel, quitButton;

    float thinkSeconds = 0.8f;   // real seconds a panel is looked at before a press
    float reviveChance = 0.6f;   // chance of taking a revive that is offered
    float boosterChance = 0.35f; // chance of touching a booster on the start panel
    int maxRevives = 2;          // per play
    float adWaitSeconds = 9.0f;  // real seconds after which a revive that did not come is given up
    float stallSeconds = 25.0f;  // real seconds without a throw: the play is quit from the pause panel

    void Start() override;
    void Update() override;

private:
    enum class Step { Idle, Start, Play, Revive, RevivePressed, Result, Done };
    LevelController* lc() const;
    LevelRun& Current();
    void Capture();
    bool Press(GameObject* button, double now);
    void MoveOn(double now);
    void Finish();
    void OnStartPanel(double now);
    void OnRevivePanel(double now);
    void WatchForStall(double now);

    Step step_ = Step::Idle;
    double at_ = 0;
    bool boosterTried_ = false;
    int revivesThisPlay_ = 0;
    int lastShots_ = -1;
    double lastShotAt_ = 0;
    std::mt19937_64 rng_;
};

}  // namespace swish
