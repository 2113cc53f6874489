#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDucker.h"
#include "platform/engine/audio/AudioPlayRecord.h"

namespace swish {

// Where sounds go. The engine starts with the headless backend (it plays
// nothing); the desktop installs one that plays through the sound card.
// While a test asks for it, every Start is recorded here, whatever the
// backend; a game records nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a voice and returns its id (> 0), or 0 when it cannot play.
    int Start(const AudioClip& clip, float volume, float pitch, bool loop, bool oneShot, const std::string& source);
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) {}
    // Whether the voice still sounds; headless backends cannot tell and
    // answer true (the source then judges by the clip length).
    virtual bool IsVoicePlaying(int voice) const = 0;
    virtual bool knowsPlayback() const { return false; }

    static AudioBackend& Current();
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Off for every new Engine: the record would grow with each sound of a
    // long session.
    static void SetRecording(bool on);
    static bool recording();
    // Plays while recording, since the last ClearRecorded(), oldest first
    // (at most the newest 100000).
    static const std::vector<AudioPlayRecord>& Recorded();
    static void ClearRecorded();
    // Master volume 0..1 (the listener's).
    static float masterVolume();
    static void SetMasterVolume(float v);
    // Every audible one-shot ducks the music for its length; sources that
    // play music follow duckGain() (see AudioSource::duckUnderEffects).
    static AudioDucker& ducker();
    static float duckGain();

protected:
    virtual int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
};

}  // namespace swish
