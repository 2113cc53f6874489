#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"
#include "shooting/BallSoundBank.h"

namespace swish {

class AudioSource;

// The older effects player; obeys the "Audio" switch before every play.
// One per process; a later copy destroys its own object. Keeps the balls'
// clips for them.
class BSKSoundController : public Component, public BallSoundBank {
public:
    static Ref<BSKSoundController> instance;

    std::vector<AudioClip> ballImpactFloor, ballImpactNet, ballImpactRing, ballImpactSheet, ballImpactPole, ballWoofs;
    AudioClip ballInWind, goal, goalClear, goalClearSpecial, bonusOpen, newRecord, gameOver, passLevel, button,
        countDown, readyGo, getCoins;
    Ref<AudioSource> thisAudio;
    bool playedNR = false;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<AudioClip>& BallClips(Set set) const override;

    void CheckAudioStatus();
    void playButton();
    void playGoal();
    void playClearGoal();
    void playClearSpecialGoal();
    void playNewRecord();
    void playGameOver();
    void playPassLevel();
    void playCountDown();
    void playReadyGo();
    void playGetCoins();
    void playBallInWind();
    void Stop();
    void Pause();
    void Resume();

private:
    void PlayOnce(const AudioClip& clip);
};

}  // namespace swish
