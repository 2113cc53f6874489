/*
 * Stands in for a sound device by keeping each voice as a table entry, which later calls edit by
 * id.
 */
#include "platform/engine/audio/HeadlessAudioBackend.h"

namespace swish {

int HeadlessAudioBackend::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    int id = ++next_;
    voices_[id] = Voice{clip, volume, pitch, loop, false};
    return id;
}

// Looks the id up with find, as indexing the map would add a voice for an unknown id; such ids are
// ignored here and in the setters below.
void HeadlessAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudioBackend::SetPitch(int voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

}  // namespace swish
