#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

// Plays clips for its object. Play() runs 'clip' as the source's own voice
// (restarting it); PlayOneShot() lays a clip over it at volume x
// volumeScale. Stop ends both. Sound runs on real time. With a headless backend a clip plays for its length (unknown
// length: it ends after the frame it started in).
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays on its first active frame
    // Music: its voice follows AudioBackend::duckGain(), so it dips under
    // the effects of every source.
    bool duckUnderEffects = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1) const;
    // What the backend is told for the source's own voice.
    float VoiceVolume() const;
    float volume_ = 1;
    float pitch_ = 1;
    int voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int startFrame_ = -1;
    bool appliedMute_ = false;  // mute as the playing voice has it
    float appliedDuck_ = 1;     // duck gain as the playing voice has it
    struct Shot { int voice; float timeLeft; };
    std::vector<Shot> shots_;
};

}  // namespace swish
