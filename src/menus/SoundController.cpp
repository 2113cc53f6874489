/*
 * Plays music, effects and voice through up to three AudioSources on its own object. Awake lets
 * one instance live and has Init assign the sources, restore the saved volumes and index the music
 * clips by name. Named and built-in effects meet in PlayOneShot, while the loss clip goes to the
 * voice source. A source that is absent is skipped, so an object with fewer than three still
 * works.
 */
#include "menus/SoundController.h"

#include "foundation/Const.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/audio/AudioSource.h"

namespace swish {

Ref<SoundController> SoundController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { SoundController::instance.reset(); });

// Also drops the clip and the loop flag, so a later Play does not bring the old track back. A
// source that is not playing is left as it is.
void StopSource(AudioSource* s) {
    if (!s || !s->isPlaying()) return;
    s->Stop();
    s->clip = AudioClip();
    s->loop = false;
}
}  // namespace

void SoundController::Awake() {
    // A second controller removes itself before Init, so the first keeps its sources and its
    // music.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
    if (!inited) Init();
}

void SoundController::OnDestroy() {
    // A duplicate destroyed by Awake comes through here too and must not clear the surviving
    // instance.
    if (instance.get() == this) instance.reset();
}

void SoundController::Init() {
    auto sources = gameObject()->GetComponents<AudioSource>();
    // The order of the components on the object decides their roles: music, effects, voice.
    if (sources.size() > 0) bgAudioSource = sources[0];
    // The music dips under the effects and the voice, so a swish is never lost in it.
    if (bgAudioSource) bgAudioSource->duckUnderEffects = true;
    if (sources.size() > 1) soundAudioSource = sources[1];
    if (sources.size() > 2) voiceAudioSource = sources[2];
    // The volumes the player set last time (the settings sliders keep them).
    if (bgAudioSource && PlayerPrefs::HasKey(Const::PREF_MUSIC_VOL))
        setBgVolume(PlayerPrefs::GetFloat(Const::PREF_MUSIC_VOL, bgAudioSource->volume()));
    if (soundAudioSource && PlayerPrefs::HasKey(Const::PREF_SOUND_VOL))
        soundAudioSource->SetVolume(PlayerPrefs::GetFloat(Const::PREF_SOUND_VOL, soundAudioSource->volume()));
    // Has to follow the restoring of the effects volume, from which the voice is derived: at 0.5
    // with a voiceVolMul of 0.8 it plays at 0.4.
    if (voiceAudioSource && soundAudioSource) voiceAudioSource->SetVolume(voiceVolMul * soundAudioSource->volume());
    // Of two clips with the same name the later one wins.
    for (auto& c : bgMusics)
        if (c.valid()) bgMusicsDic[c.name] = c;
    inited = true;
}

void SoundController::setBgVolume(float vol) {
    if (bgAudioSource) bgAudioSource->SetVolume(vol);
}

void SoundController::setSoundVolume(float vol) {
    if (soundAudioSource) soundAudioSource->SetVolume(vol);
    if (voiceAudioSource) voiceAudioSource->SetVolume(voiceVolMul * vol);
}

// The argument is a factor on the effects volume, not a volume. It is kept, so a later
// setSoundVolume holds the same ratio; without an effects source the base is 1.
void SoundController::setVoiceVolume(float vol) {
    voiceVolMul = vol;
    if (voiceAudioSource) voiceAudioSource->SetVolume((soundAudioSource ? soundAudioSource->volume() : 1.0f) * vol);
}

// The pointer leads into bgMusicsDic, which keeps ownership; null for an unknown name.
const AudioClip* SoundController::getBgMusicClipByName(const std::string& name) const {
    auto it = bgMusicsDic.find(name);
    return it == bgMusicsDic.end() ? nullptr : &it->second;
}

void SoundController::PlayHomeBgMusic() {
    if (!bgAudioSource) return;
    bgAudioSource->clip = homeMusic;
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

void SoundController::PlayBgMusicWithName(const std::string& name) {
    const AudioClip* c = getBgMusicClipByName(name);
    // An unknown name leaves the current music playing.
    if (!c || !bgAudioSource) return;
    bgAudioSource->clip = *c;
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

void SoundController::StopMusic() { StopSource(bgAudioSource.get()); }
void SoundController::StopSound() { StopSource(soundAudioSource.get()); }

void SoundController::PauseMusic() {
    if (bgAudioSource) bgAudioSource->Pause();
}

void SoundController::UnPauseMusic() {
    if (bgAudioSource) bgAudioSource->UnPause();
}

// The name is relative to the Sounds folder: "swish" loads "Sounds/swish". A clip that comes back
// invalid is dropped silently by PlayOneShot.
void SoundController::PlaySoundByName(const std::string& name, float volumeScale) {
    PlayOneShot(AudioClip::Load("Sounds/" + name), volumeScale);
}

void SoundController::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (soundAudioSource && clip.valid()) soundAudioSource->PlayOneShot(clip, volumeScale);
}

void SoundController::playButton() { PlayOneShot(button); }
void SoundController::playGoal() { PlayOneShot(goal); }
void SoundController::playClearGoal() { PlayOneShot(goalClear); }
void SoundController::playClearSpecialGoal() { PlayOneShot(goalClearSpecial); }
void SoundController::playNewRecord() { PlayOneShot(newRecord); }
void SoundController::playTictac() { PlayOneShot(tictac); }
void SoundController::playGameOver() { PlayOneShot(gameOver); }

// Goes to the voice source, so its loudness follows voiceVolMul as well as the effects volume.
void SoundController::playLoss() {
    if (voiceAudioSource && loss.valid()) voiceAudioSource->PlayOneShot(loss, 1);
}

}  // namespace swish
