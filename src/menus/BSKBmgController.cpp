/*
 * Plays the background music through one shared AudioSource, swapping its clip between the
 * out-of-game and in-game entries. The public play calls and Resume all end in PlayEntry, which
 * checks the music switch first. Awake must have run before, as it finds the source.
 */
#include "menus/BSKBmgController.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/audio/AudioSource.h"
#include "shooting/ShootingPlay.h"

namespace swish {

Ref<BSKBmgController> BSKBmgController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { BSKBmgController::instance.reset(); });
}

void BSKBmgController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
    audioSource = gameObject()->GetComponent<AudioSource>();
    if (audioSource) audioSource->duckUnderEffects = true;  // dips under the effects
}

void BSKBmgController::OnDestroy() {
    // A duplicate destroyed by Awake also gets here and must not clear the survivor's reference.
    if (instance.get() == this) instance.reset();
}

void BSKBmgController::PlayEntry(size_t index) {
    if (!BSKGameConfig::IsBMGOn() || !audioSource || index >= bmgClips.size()) return;
    const AudioClip& c = bmgClips[index];
    // The same clip already playing is left alone, so repeated calls do not restart the music.
    if (audioSource->isPlaying() && audioSource->clip == c) return;
    audioSource->Stop();
    audioSource->clip = c;
    audioSource->loop = true;
    audioSource->Play();
}

void BSKBmgController::PlayOutGame() { PlayEntry(0); }
void BSKBmgController::PlayInGame() { PlayEntry(1); }

void BSKBmgController::Stop() {
    if (audioSource) audioSource->Stop();
}

void BSKBmgController::Pause() {
    if (audioSource) audioSource->Pause();
}

void BSKBmgController::Resume() {
    // Goes through PlayEntry, so the music switch is checked again.
    if (!audioSource || audioSource->isPlaying()) return;
    // A play running means the in-game music.
    if (ShootingPlay::instance) PlayInGame();
    else PlayOutGame();
}

}  // namespace swish
