#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace swish {

class GameObject;

// Lays every new ball of the scene's game controller at the first free place
// of the tray's row, so that a fresh tray shows its balls side by side
// instead of rolling them down from the laying-out slots into a heap.
class TrayLayout : public Component {
public:
    void Start() override;
    void OnDestroy() override;
    void BallAdded(int64_t, GameObject* ball);

private:
    bool subscribed_ = false;
};

}  // namespace swish
