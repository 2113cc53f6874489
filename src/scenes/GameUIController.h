#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The in-game pause button and resume.
class GameUIController : public Component {
public:
    Ref<GameObject> pauseLayer;

    // Does nothing outside normal play: a pause during the count-down or
    // after the end would restart play under the result layer.
    void PauseBtnCallback();
    void resume();
};

}  // namespace swish
