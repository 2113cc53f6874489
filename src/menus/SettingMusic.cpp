#include "menus/SettingMusic.h"

#include "menus/SoundController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Slider.h"

namespace swish {

void SettingMusic::Awake() {
    if (!slider) slider = gameObject()->GetComponent<Slider>();
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnValueChange(v); });
}

void SettingMusic::Start() {
    if (slider) slider->SetValue(PlayerPrefs::GetFloat(kKey, 1.0f));
    inited = true;
}

void SettingMusic::OnValueChange(float v) {
    PlayerPrefs::SetFloat(kKey, v);
    SoundController* s = SoundController::instance.get();
    if (!s) return;
    s->setBgVolume(v);
    // A value set before the first frame is the panel laying itself out,
    // not the player: it must not start the music.
    if (inited) s->UnPauseMusic();
}

}  // namespace swish
