/*
 * Keeps voices in a map without producing any sound. A voice lives as long as its entry does.
 */
#pragma once
#include <map>

#include "platform/engine/audio/AudioBackend.h"

namespace swish {

// Plays nothing; keeps the state of each voice so sources and tests can ask.
class HeadlessAudioBackend : public AudioBackend {
public:
    // Erasing a number that is not in the map does nothing, so a voice can be stopped twice.
    void Stop(int voice) override { voices_.erase(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    // Only the entry's presence counts, so a paused voice still reports as playing.
    bool IsVoicePlaying(int voice) const override { return voices_.count(voice) != 0; }

    struct Voice {
        AudioClip clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    const std::map<int, Voice>& voices() const { return voices_; }

protected:
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;

private:
    std::map<int, Voice> voices_;
    int next_ = 0;
};

}  // namespace swish
