#include "menus/BSKSettingController.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/ui/Slider.h"

namespace swish {

void BSKSettingController::Start() { ShowSwitches(); }

// Also on each opening: the switches may have moved while it was hidden.
void BSKSettingController::OnEnable() { ShowSwitches(); }

void BSKSettingController::ShowSwitches() {
    if (Slider* m = musicBar.get()) m->SetValueWithoutNotify(BSKGameConfig::IsBMGOn() ? 1.f : 0.f);
    if (Slider* a = audioBar.get()) a->SetValueWithoutNotify(BSKGameConfig::IsAudioOn() ? 1.f : 0.f);
}

}  // namespace swish
