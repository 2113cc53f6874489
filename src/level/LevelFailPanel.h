#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// The panel after the last fail of a level. Its buttons call the level
// controller's entry points (bound in the scene); it names the stage that
// was lost each time it opens.
class LevelFailPanel : public Component {
public:
    Ref<Text> stageText;  // "Stage 3-2"

    void OnEnable() override;
};

}  // namespace swish
