#pragma once
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace swish {

// Plays the engine's voices through SDL_mixer: each voice is a mixer
// channel; pitch is applied by resampling the clip (cached per 0.02 step of
// pitch), so a pitch change takes effect at the next play.
//
// Finding the sound device can take a tenth of a second, so a window opens
// it on a worker thread: until the device is ready, sounds asked for are
// dropped (a start returns no voice) and voices are silent.
class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override;
    // False with error() set when no audio device opens (use the headless backend then).
    bool Open();
    // Starts opening the device on a worker thread and returns at once.
    void OpenInBackground();
    enum class State { Closed, Opening, Open, Failed };
    // Where the opening stands; once it is over the worker is joined, and a
    // failure has error() set.
    State Poll();
    const std::string& error() const { return error_; }

    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsVoicePlaying(int voice) const override;
    bool knowsPlayback() const override { return true; }

    int channelsInUse() const;
    // Decoded chunks held (one per clip and pitch step).
    size_t cachedChunks() const { return chunks_.size(); }

protected:
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;

protected:
    // Opens SDL's audio and the mixer; runs on the worker when in background.
    virtual bool OpenDevice(std::string& error);
    // Waits for the worker (a subclass whose OpenDevice runs must wait
    // before it is destroyed).
    void WaitForOpener() {
        if (opener_.joinable()) opener_.join();
    }

private:
    bool ready();  // the device is open
    Mix_Chunk* Chunk(const std::string& path, float pitch);
    int ChannelOf(int voice) const;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
    std::vector<std::vector<unsigned char>> pitched_;  // sample memory of resampled chunks
    std::vector<int> owner_;                            // channel -> voice id
    std::map<int, float> volumes_;
    int next_ = 0;
    bool open_ = false;  // the main thread's view, set once the worker is joined
    std::atomic<State> state_{State::Closed};
    std::thread opener_;
    std::string openerError_;  // written by the worker before it ends
    std::string error_;
};

}  // namespace swish
