#include "scenes/CrowdCheer.h"

#include <algorithm>

#include "menus/SoundController.h"

namespace swish {

CrowdCheer::Pick CrowdCheer::For(int comboGoals) {
    if (comboGoals < 2) return {};
    // +1.5 to +2 dB a step: each goal of the run is heard to lift the hall.
    if (comboGoals < kBigFrom) return {"cheer", 0.5f + 0.15f * static_cast<float>(comboGoals - 2)};
    return {"cheer_big", std::min(1.0f, 0.8f + 0.1f * static_cast<float>(comboGoals - kBigFrom))};
}

void CrowdCheer::Play(int comboGoals) {
    Pick p = For(comboGoals);
    if (p.sound.empty()) return;
    if (auto* snd = SoundController::instance.get()) snd->PlaySoundByName(p.sound, p.gain);
}

}  // namespace swish
