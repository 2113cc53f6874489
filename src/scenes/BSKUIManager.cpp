/*
 * Answers buttons and switches, each with the click sound first. The two settings handlers cut the
 * control's float to an int, store it if it differs from the saved setting, and resume or pause
 * the matching sound controller.
 */
#include "scenes/BSKUIManager.h"

#include <cmath>

#include "config/BSKGameConfig.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKSoundController.h"
#include "menus/SoundController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace swish {

namespace {
void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

void BSKUIManager::ButtonClick() { PlayButton(); }

void BSKUIManager::ReplayBtnCallfun() {
    PlayButton();
    // A pause may have left the scale at 0, and it must not carry over into the reloaded scene.
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    SceneManager::Load(SceneManager::activeSceneName());
}

void BSKUIManager::MusicSetting(float val) {
    PlayButton();
    // Cuts towards zero: 0.9 becomes 0, and only from 1.0 on does it give 1.
    int v = static_cast<int>(std::trunc(val));
    // An unchanged value ends here, so nothing is saved, resumed or paused again.
    if (v == (BSKGameConfig::IsBMGOn() ? 1 : 0)) return;
    BSKGameConfig::SaveBMGPrefs(v);
    if (auto* bgm = BSKBmgController::instance.get()) {
        if (v == 1) bgm->Resume();
        else bgm->Pause();
    }
}

void BSKUIManager::EffectSetting(float val) {
    PlayButton();
    int v = static_cast<int>(std::trunc(val));
    if (v == (BSKGameConfig::IsAudioOn() ? 1 : 0)) return;
    BSKGameConfig::SaveAudioPrefs(v);
    if (auto* snd = BSKSoundController::instance.get()) {
        if (v == 1) snd->Resume();
        else snd->Pause();
    }
}

void BSKUIManager::closeDialog(GameObject* obj) {
    PlayButton();
    if (obj) obj->SetActive(false);
}

}  // namespace swish
