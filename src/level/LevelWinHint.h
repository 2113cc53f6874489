#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// The short caption over the play field right at a pass: it grows in and
// brightens, and fades out when the completion panel opens.
class LevelWinHint : public Component {
public:
    Ref<Text> text;
    float duration = 0.5f;  // real seconds, both ways

    void Show();
    // Fades the caption out; the object stays active.
    void Hide();
};

}  // namespace swish
