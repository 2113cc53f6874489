/*
 * Plays the effects through one AudioSource, one-shots over each other and the wind as a loop on
 * the source's own clip. It also registers itself as the BallSoundBank, from which the balls get
 * their clips. The audio switch works through the volume, which is set again before each play.
 */
#include "menus/BSKSoundController.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/audio/AudioSource.h"

namespace swish {

Ref<BSKSoundController> BSKSoundController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { BSKSoundController::instance.reset(); });
}

void BSKSoundController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Both references are set together and cleared together in OnDestroy.
    BallSoundBank::instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
    thisAudio = gameObject()->GetComponent<AudioSource>();
}

void BSKSoundController::OnDestroy() {
    // A rejected duplicate leaves here, so the surviving player stays registered in both places.
    if (instance.get() != this) return;
    instance.reset();
    BallSoundBank::instance.reset();
}

const std::vector<AudioClip>& BSKSoundController::BallClips(Set set) const {
    switch (set) {
        case Set::ImpactFloor: return ballImpactFloor;
        case Set::ImpactNet: return ballImpactNet;
        case Set::ImpactRing: return ballImpactRing;
        case Set::ImpactSheet: return ballImpactSheet;
        case Set::ImpactPole: return ballImpactPole;
        case Set::Woof: break;
    }
    // Reached for Woof and for a value outside the enum, so the returned reference is bound to a
    // member in every case.
    return ballWoofs;
}

void BSKSoundController::CheckAudioStatus() {
    // Switched off means volume zero, not a skipped play: PlayOnce still starts the clip, unheard.
    if (thisAudio) thisAudio->SetVolume(BSKGameConfig::IsAudioOn() ? 1.0f : 0.0f);
}

void BSKSoundController::PlayOnce(const AudioClip& clip) {
    CheckAudioStatus();
    if (thisAudio && clip.valid()) thisAudio->PlayOneShot(clip, 1);
}

void BSKSoundController::playButton() { PlayOnce(button); }
void BSKSoundController::playGoal() { PlayOnce(goal); }
void BSKSoundController::playClearGoal() { PlayOnce(goalClear); }
void BSKSoundController::playClearSpecialGoal() { PlayOnce(goalClearSpecial); }
void BSKSoundController::playNewRecord() { PlayOnce(newRecord); }
void BSKSoundController::playGameOver() { PlayOnce(gameOver); }
void BSKSoundController::playPassLevel() { PlayOnce(passLevel); }
void BSKSoundController::playCountDown() { PlayOnce(countDown); }
void BSKSoundController::playReadyGo() { PlayOnce(readyGo); }
void BSKSoundController::playGetCoins() { PlayOnce(getCoins); }

void BSKSoundController::playBallInWind() {
    CheckAudioStatus();
    // Lets the call be repeated while the loop runs without starting it over.
    if (!thisAudio || thisAudio->isPlaying()) return;
    thisAudio->clip = ballInWind;
    thisAudio->loop = true;
    thisAudio->Play();
}

void BSKSoundController::Stop() {
    if (!thisAudio) return;
    if (thisAudio->isPlaying()) thisAudio->Stop();
    // Undoes what playBallInWind set, so the source keeps neither the wind clip nor its looping.
    thisAudio->clip = AudioClip();
    thisAudio->loop = false;
}

void BSKSoundController::Pause() {
    // Only mutes: a running loop goes on silently and is heard again once the volume returns.
    if (thisAudio) thisAudio->SetVolume(0);
}

void BSKSoundController::Resume() {
    if (thisAudio) thisAudio->SetVolume(1);
}

}  // namespace swish
