/*
 * Drives one looping or single voice plus a list of overlapping one-shots through the current
 * AudioBackend. Play and PlayOneShot start voices and keep their ids; Update then advances the
 * clock, passes mute and duck changes on to the source's own voice, and drops voices that have
 * ended. Where the backend cannot tell whether a voice still sounds, the end is worked out from
 * clip length and pitch.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioBackend.h"

namespace swish {

namespace {
int Frame() { return Time::frameCount(); }
}  // namespace

float AudioSource::EffectiveVolume(float scale) const { return mute ? 0.0f : volume_ * scale; }

// Includes the master volume because AudioBackend::SetVolume takes the level as it is given.
// AudioBackend::Start multiplies by the master itself, so Play must leave it out or it would count
// twice.
float AudioSource::VoiceVolume() const {
    return EffectiveVolume() * AudioBackend::masterVolume() * (duckUnderEffects ? appliedDuck_ : 1.0f);
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    if (voice_) AudioBackend::Current().SetVolume(voice_, VoiceVolume());
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    if (voice_) AudioBackend::Current().SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    if (!clip.valid()) return;
    if (!isActiveAndEnabled()) {
        LogLine(Log::Level::Warning) << "AudioSource.Play disabled source " << name() << " " << clip.name;
        return;
    }
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Stop(voice_);
    // Stored before the voice starts, so that Update compares against the level the voice really
    // began with.
    appliedDuck_ = duckUnderEffects ? AudioBackend::duckGain() : 1.0f;
    voice_ = b.Start(clip, EffectiveVolume() * appliedDuck_, pitch_, loop, false, name());
    playing_ = true;
    paused_ = false;
    time_ = 0;
    startFrame_ = Frame();
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!c.valid()) return;
    if (!isActiveAndEnabled()) {
        LogLine(Log::Level::Warning) << "AudioSource.PlayOneShot disabled source " << name() << " " << c.name;
        return;
    }
    int v = AudioBackend::Current().Start(c, EffectiveVolume(volumeScale), pitch_, false, true, name());
    // Time left in real seconds: a 2 s clip at pitch 2 lasts 1 s. With an unknown length or a
    // pitch of 0 or less it is 0, so without playback knowledge the next unpaused Update drops the
    // shot.
    float left = c.length > 0 && pitch_ > 0 ? c.length / pitch_ : 0.0f;
    shots_.push_back({v, left});
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Pause(voice_);
    for (auto& s : shots_) b.Pause(s.voice);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Resume(voice_);
    for (auto& s : shots_) b.Resume(s.voice);
}

// Ids are cleared here, so a repeated call, as from OnDisable and then OnDestroy, finds no voice
// left to stop.
void AudioSource::Stop() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Stop(voice_);
    for (auto& s : shots_) b.Stop(s.voice);
    shots_.clear();
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

// playing_ stays set until Update notices the end, so the checks below can answer false earlier
// than that. A paused source also counts as not playing.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    const AudioBackend& b = AudioBackend::Current();
    if (b.knowsPlayback()) return b.IsVoicePlaying(voice_);
    if (loop) return true;
    if (clip.length > 0) return time_ < clip.length;
    return Frame() == startFrame_;
}

void AudioSource::Start() {
    // Clip and flag are set after AddComponent: play on the first frame.
    if (playOnAwake && clip.valid() && !playing_) Play();
}

void AudioSource::Update() {
    AudioBackend& b = AudioBackend::Current();
    float duck = duckUnderEffects ? AudioBackend::duckGain() : 1.0f;
    // The tolerance spares the backend a volume call for changes too small to matter. This runs
    // before the pause check, so a paused voice resumes at the current level. One-shots keep the
    // volume they started with.
    if (mute != appliedMute_ || std::fabs(duck - appliedDuck_) > 1e-4f) {
        appliedMute_ = mute;
        appliedDuck_ = duck;
        if (voice_) b.SetVolume(voice_, VoiceVolume());
    }
    if (paused_) return;
    float dt = Time::unscaledDeltaTime();
    // The frame that called Play is skipped, since its delta time covers time before the sound
    // began.
    if (playing_ && Frame() != startFrame_) {
        time_ += dt * std::max(0.0f, pitch_);
        bool ended;
        if (b.knowsPlayback()) {
            ended = !b.IsVoicePlaying(voice_);
        } else if (clip.length > 0) {
            // Wraps instead of resetting to keep the overshoot: 2.1 s into a 2 s loop becomes 0.1
            // s.
            if (loop) time_ = std::fmod(time_, clip.length);
            ended = !loop && time_ >= clip.length;
        } else {
            ended = !loop;
        }
        if (ended) {
            b.Stop(voice_);
            voice_ = 0;
            playing_ = false;
            time_ = 0;
        }
    }
    // Not reached while paused, so the time left of paused one-shots stands still.
    for (auto& s : shots_) s.timeLeft -= dt;
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [&](const Shot& s) {
                                    bool done = b.knowsPlayback() ? !b.IsVoicePlaying(s.voice) : s.timeLeft <= 0;
                                    if (done) b.Stop(s.voice);
                                    return done;
                                }),
                 shots_.end());
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace swish
