#pragma once
#include <map>

#include "platform/engine/audio/AudioBackend.h"

namespace swish {

// The engine's voices through Web Audio (pre.js keeps the AudioContext,
// the decoded buffers and the playing nodes). Browsers start sound only
// after a touch or a click: voices asked for before that wait (a loop) or
// are dropped (a one-shot). A clip's WAV bytes come from the data package,
// decoded once with decodeAudioData; the music, kept out of the first
// download, is fetched beside the page when first played.
class WebAudioBackend : public AudioBackend {
public:
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsVoicePlaying(int voice) const override;
    bool knowsPlayback() const override { return true; }

protected:
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;

private:
    int next_ = 0;
};

}  // namespace swish
