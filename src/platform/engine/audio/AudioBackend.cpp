/*
 * Holds the process's one audio backend, the master volume and the optional record of plays. A
 * play enters through Start, which notes it if recording is on and then hands it to the backend's
 * StartVoice. The record and the voice differ in level: the record keeps the volume as asked, the
 * voice gets it times the master.
 */
#include "platform/engine/audio/AudioBackend.h"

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
};

State& S() {
    static State s;
    return s;
}

ProcessStateRegistrar resetAudio([] {
    State& s = S();
    s.recorded.clear();
    s.recording = false;
    s.master = 1;
    // An installed device backend stays; a headless one starts empty.
    if (!s.backend || dynamic_cast<HeadlessAudioBackend*>(s.backend.get()))
        s.backend = std::make_unique<HeadlessAudioBackend>();
});

}  // namespace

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
        // Trims in blocks: at 100000 records the oldest 50000 go at once, so the costly shift of
        // the vector happens once in 50000 plays rather than on each.
        if (rec.size() >= 2 * kKeep) rec.erase(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(kKeep));
        rec.push_back(r);
    }
    return StartVoice(clip, volume * S().master, pitch, loop);
}

AudioBackend& AudioBackend::Current() {
    // Creates the headless backend on first need. Do not keep the reference across Install, which
    // destroys the backend it replaces.
    State& s = S();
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
// Only stores the level; it reaches a voice when one starts or when a source next sends its
// volume.
void AudioBackend::SetMasterVolume(float v) { S().master = Mathf::Clamp01(v); }

}  // namespace swish
