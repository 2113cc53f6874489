/*
 * Saves slider moves and applies them to the effects volume at once; Awake attaches the listener
 * before Start restores the stored level, which is 1.0 when none was saved.
 */
#include "menus/SettingSound.h"

#include "menus/SoundController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Slider.h"

namespace swish {

void SettingSound::Awake() {
    if (!slider) slider = gameObject()->GetComponent<Slider>();
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnValueChange(v); });
}

void SettingSound::Start() {
    if (slider) slider->SetValue(PlayerPrefs::GetFloat(kKey, 1.0f));
}

void SettingSound::OnValueChange(float v) {
    PlayerPrefs::SetFloat(kKey, v);
    // Without a controller the value is still stored.
    if (SoundController* s = SoundController::instance.get()) s->setSoundVolume(v);
}

}  // namespace swish
