#pragma once
#include "platform/engine/Component.h"

namespace swish {

// Button handlers of the shooting scenes: sound, replay, music and effect
// switches, closing a dialog.
class BSKUIManager : public Component {
public:
    void ButtonClick();
    void ReplayBtnCallfun();
    void MusicSetting(float val);
    void EffectSetting(float val);
    void closeDialog(GameObject* obj);
};

}  // namespace swish
