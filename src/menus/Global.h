#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The process-wide holder. Init() makes, once per process, the object
// "Global" that survives scene loads, carrying in this order Global, the
// music player, the sound player and the configuration catalogue (which
// reads every configuration resource as it wakes).
class Global : public Component {
public:
    static Ref<Global> instance;

    // Makes the holder when it does not exist yet; returns it.
    static GameObject* Init();

    void Start() override;
    void DoSomeThings();
};

}  // namespace swish
