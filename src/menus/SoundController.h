/*
 * Holds the clips, sources and volumes behind the game's audio, reached through one static
 * instance that callers test for null before use. Content supplies the clips, and Init must run
 * before named music can be found.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

class AudioSource;

// Music, effects and voice on the first three audio sources of its object.
// One per process; a later copy destroys its own object.
class SoundController : public Component {
public:
    static Ref<SoundController> instance;

    // Filled by Init from the object's sources; any of them may stay null.
    Ref<AudioSource> bgAudioSource, soundAudioSource, voiceAudioSource;
    // Factor applied to the effects volume to get the voice volume.
    float voiceVolMul = 1;
    std::vector<AudioClip> bgMusics;
    // Built from bgMusics once, in Init; clips added to the list afterwards are not found by name.
    std::map<std::string, AudioClip> bgMusicsDic;
    AudioClip homeMusic;
    std::vector<AudioClip> ballImpactFloor, ballImpactNet, ballImpactRing, ballImpactSheet, ballImpactPole,
        ballWoofs, ballImpactObstacle;
    AudioClip goal, goalClear, goalClearSpecial, yeah, cool, great, good, loss, bonusOpen, newRecord, gameOver,
        button, tictac, star, bonusTime, levelStart, claimReward, buy, collectGem, completeNewRecord;
    // Keeps Init from running again on a repeated Awake.
    bool inited = false;

    void Awake() override;
    void OnDestroy() override;

    void setBgVolume(float vol);
    void setSoundVolume(float vol);
    void setVoiceVolume(float vol);
    // The result points into bgMusicsDic, so it must not outlive that entry; null for an unknown
    // name.
    const AudioClip* getBgMusicClipByName(const std::string& name) const;
    void PlayHomeBgMusic();
    void PlayBgMusicWithName(const std::string& name);
    void StopMusic();
    void StopSound();
    void PauseMusic();
    void UnPauseMusic();
    void PlaySoundByName(const std::string& name, float volumeScale = 1);
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    void playButton();
    void playGoal();
    void playClearGoal();
    void playClearSpecialGoal();
    void playNewRecord();
    void playTictac();
    void playGameOver();
    void playLoss();

private:
    void Init();
};

}  // namespace swish
