#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// "Pass Level N to Unlock", with a way to the level to play.
class PanelLocked : public Component {
public:
    static constexpr const char* kHint = "Pass Level $1$ to Unlock";
    static constexpr const char* kLevelScene = "gameLevel";

    Ref<Text> textHint;
    int32_t levelLocked = 0;

    void SetLevel(int lvl);
    // The highest open level in the level scene.
    void OnClickGoto();
    void Close();
};

}  // namespace swish
