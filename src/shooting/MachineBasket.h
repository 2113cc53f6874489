#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// On each basket object: the object carrying its cloth net.
class MachineBasket : public Component {
public:
    Ref<GameObject> net;
};

}  // namespace swish
