/*
 * Keeps the process-wide audio state behind AudioBackend's static methods: the current backend,
 * the play record, the master volume and the ducker. Start is the shared way in for a new sound:
 * it records the request if recording is on, tells the ducker about an audible one-shot, then
 * hands the sound to the backend's own StartVoice.
 */
#include "platform/engine/audio/AudioBackend.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/HeadlessAudioBackend.h"

namespace swish {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioPlayRecord> recorded;
    bool recording = false;
    float master = 1;
    AudioDucker ducker;
};

double Now() { return Engine::Exists() ? Time::unscaledTime() : 0.0; }

State& S() {
    static State s;
    return s;
}

ProcessStateRegistrar resetAudio([] {
    State& s = S();
    s.recorded.clear();
    s.recording = false;
    s.master = 1;
    s.ducker.Reset();
    // An installed device backend stays; a headless one starts empty.
    if (!s.backend || dynamic_cast<HeadlessAudioBackend*>(s.backend.get()))
        s.backend = std::make_unique<HeadlessAudioBackend>();
});

}  // namespace

// The record holds the volume before the master is applied, and is written even if StartVoice then
// returns 0. Ducking lasts for the clip's length at its pitch, with the pitch floored at 0.25: a 1
// s clip at pitch 0.1 ducks for 4 s, not 10, and pitch 0 cannot divide by zero.
int AudioBackend::Start(const AudioClip& clip, float volume, float pitch, bool loop, bool oneShot,
                        const std::string& source) {
    if (S().recording) {
        AudioPlayRecord r;
        r.clip = clip.name;
        r.path = clip.path;
        r.volume = volume;
        r.pitch = pitch;
        r.oneShot = oneShot;
        r.loop = loop;
        r.source = source;
        r.frame = Engine::Exists() ? Time::frameCount() : 0;
        auto& rec = S().recorded;
        // Long recorded runs play for hours: keep the newest plays only.
        constexpr size_t kKeep = 50000;
        // Dropping 50000 at once when 100000 is reached avoids shifting the whole vector on each
        // play; the push then leaves 50001.
        if (rec.size() >= 2 * kKeep) rec.erase(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(kKeep));
        rec.push_back(r);
    }
    // An effect the player hears ducks the music for as long as it sounds.
    if (oneShot && !loop && volume > 0.01f && clip.length > 0)
        S().ducker.Duck(Now(), clip.length / std::max(pitch, 0.25f));
    return StartVoice(clip, volume * S().master, pitch, loop);
}

AudioBackend& AudioBackend::Current() {
    State& s = S();
    // Covers a call made before a reset or Install has set a backend.
    if (!s.backend) s.backend = std::make_unique<HeadlessAudioBackend>();
    return *s.backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

const std::vector<AudioPlayRecord>& AudioBackend::Recorded() { return S().recorded; }
void AudioBackend::ClearRecorded() { S().recorded.clear(); }
void AudioBackend::SetRecording(bool on) { S().recording = on; }
bool AudioBackend::recording() { return S().recording; }
float AudioBackend::masterVolume() { return S().master; }
void AudioBackend::SetMasterVolume(float v) { S().master = Mathf::Clamp01(v); }
AudioDucker& AudioBackend::ducker() { return S().ducker; }
float AudioBackend::duckGain() { return S().ducker.Gain(Now()); }

}  // namespace swish
