#pragma once
#include <cstdint>
#include <random>

#include "minigames/MiniGameSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Button;
class DropBallGame;
class LuckyShotGame;
class MiniGameSession;
class PinballGame;

// The --autoplay player of the mini games: watches the replay ad when the
// day's free play is used, plays the game on the scene (one of the three
// refs is set), claims the prize and, in a run of its own, ends the run.
class MiniGameAutoPlayer : public Component {
public:
    static bool endRunAfterResult;
    static uint64_t seed;

    Ref<MiniGameSession> session;
    Ref<DropBallGame> dropBall;
    Ref<PinballGame> pinball;
    Ref<LuckyShotGame> luckyShot;
    Ref<Button> watchButton, homeButton;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void PlayDrop(double now);
    void PlayPinball(double now);
    void PlayLucky(double now);
    void AfterResult(double now);
    // Ends a run of its own, else goes home.
    void EndRun();

    std::mt19937_64 rng_;
    MiniGameSession::Phase seen_ = MiniGameSession::Phase::Waiting;
    double at_ = -1;
    int step_ = 0;  // after the result: 0 wait, 1 gift claimed, 2 done
    int adTries_ = 0;
    float leftHold_ = 0, rightHold_ = 0;
};

}  // namespace swish
