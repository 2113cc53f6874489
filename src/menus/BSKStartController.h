#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The older modes' bootstrap: keeps its game object across scene changes
// and opens their start scene half a second in.
class BSKStartController : public Component {
public:
    static constexpr float kDelaySeconds = 0.5f;
    static constexpr const char* kNext = "StartScene";

    Ref<GameObject> gameController;

    void Start() override;

private:
    Routine OpenStartScene();
};

}  // namespace swish
